#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/LevelBuildContext.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/physics/SphereVolume.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjectFactory.h"
#include "idle/CurrencyController.h"
#include "idle/CurrencyData.h"
#include "idle/InterfaceManager.h"
#include "idle/UICurrencyController.h"
#include "military/SavedScene.h"
#include "military/StyleController.h"
#include "resources/CollectibleController.h"
#include "resources/logistics/LevelUpgrade.h"
#include "resources/logistics/StorageController.h"
#include "resources/logistics/StoragePopup.h"
#include "resources/logistics/WorkerController.h"
#include "resources/logistics/WorkerPrefab.h"
#include "resources/logistics/WorkerUpgradeButton.h"
#include "resources/nodes/ResourceController.h"
#include "support/FrameStepping.h"

namespace crownfield::testing {

// How the storage of a StorageScene is set up.
struct StorageSetup {
    // One worker, shown.
    LevelUpgrade workers{.base = 0.0f, .level = 1};
    LevelUpgrade speed{.increase = 1.1f, .increaseMethod = IdleFramework::IncreaseMethod::Percent};
    std::optional<LevelUpgrade> capacity;
    float maxAmount = 5.0f;
    float stored = 0.0f;
    engine::Vector3 position{0.0f, 0.0f, -10.0f};
};

// The world of the logistics buildings: the saved scene (economy, save manager, game manager; the record
// lives in `data`, so a second scene on the same folder is the game after a restart) with physics, a
// walkable field of 5 × 5 land tiles from -25 to 25, a heads-up bar whose flying icons are counted, and
// the wood currency (saved as "currency:wood"). Start() creates what was added and runs the first frame
// (the load happens in it).
class LogisticsScene {
public:
    explicit LogisticsScene(engine::testing::ScopedDataFolder& data)
        : scene(data), navigation(scene.World()) {
        engine::physics::InstallPhysics(scene.Engine());
        scene.Engine().AddFrameStartHook(
            [this](float) { navigation.Update(scene.Engine().GetClock().DeltaTime()); });
        for (int z = -2; z <= 2; ++z)
            for (int x = -2; x <= 2; ++x)
                navigation.Surface().AddTile(x, z);
        context.SetParent(&scene.Root());
        BuildBar();
        wood = &AddCurrency("wood");
        woodData = wood->GetCurrencyData();
    }

    // A currency of the economy, saved as "currency:<id>", with its element in the bar.
    IdleFramework::CurrencyController& AddCurrency(const std::string& id) {
        auto data = std::make_shared<IdleFramework::CurrencyData>(id, id, id);
        engine::SceneObject& object = scene.SavedObject("Currency " + id, "currency:" + id);
        auto& currency = object.AddComponent<IdleFramework::CurrencyController>();
        currency.SetId(id);
        currency.SetPrefix(id);
        currency.SetCurrencyData(data);
        scene.economy.manager->AddCurrency(currency);
        bar->AddCurrency(BarElement(data));
        return currency;
    }

    void Start() { scene.Start(); }
    void Step(int frames = 1) { scene.Step(frames); }
    void StepSeconds(float seconds) { scene.StepSeconds(seconds); }
    template <class Condition>
    bool StepUntil(Condition done, float seconds) {
        for (int frame = 0; frame < support::FramesIn(seconds); ++frame) {
            if (done())
                return true;
            Step();
        }
        return done();
    }

    IdleFramework::CurrencyController& Money() { return *scene.economy.money; }

    SavedScene scene;
    engine::navigation::NavigationSystem navigation;
    LevelBuildContext context{scene.World()};
    IdleFramework::InterfaceManager* bar = nullptr;
    int flyingIcons = 0;
    IdleFramework::CurrencyController* wood = nullptr;
    std::shared_ptr<IdleFramework::CurrencyData> woodData;

protected:
    engine::SceneObject& Ui(const std::string& name, engine::SceneObject* parent) {
        return engine::ui::CreateUiObject(scene.World(), name, parent != nullptr ? parent : &scene.Root());
    }

private:
    IdleFramework::UICurrencyController& BarElement(std::shared_ptr<IdleFramework::CurrencyData> data) {
        engine::SceneObject& object = Ui("Currency " + data->Id(), &bar->GetObject());
        auto& element = object.AddComponent<IdleFramework::UICurrencyController>();
        element.SetCurrency(std::move(data));
        element.SetIcon(&Ui("Icon", &object).AddComponent<engine::ui::Image>());
        element.SetLabel(&Ui("Amount", &object).AddComponent<engine::ui::Text>());
        return element;
    }

    void BuildBar() {
        engine::SceneObject& canvas = Ui("HUD", nullptr);
        auto& screen = canvas.AddComponent<engine::ui::Canvas>();
        bar = &canvas.AddComponent<IdleFramework::InterfaceManager>();
        bar->SetMainCanvas(&screen);
        bar->SetCurrencyAnimationMinDelay(0.0f);
        bar->SetMoney(&BarElement(scene.economy.moneyData));
        engine::SceneObject& particle = Ui("Icon", &canvas);
        particle.AddComponent<engine::ui::Image>();
        particle.SetActive(false);
        bar->SetCurrencyParticleTemplate(&particle);
        bar->onParticleAnimation.AddListener([this] { ++flyingIcons; });
        scene.game->SetInterfaceManager(bar);
    }
};

// One wood storage saved as "storage:s" in the logistics world, built as the level builds one; its
// workers come from the game's worker prefab. Nodes are added with AddNode before Start().
class StorageScene : public LogisticsScene {
public:
    explicit StorageScene(engine::testing::ScopedDataFolder& data, const StorageSetup& setup = {})
        : LogisticsScene(data) {
        BuildStorage(setup);
    }

    // A node of three hits (by default) at `position`, throwing out one piece of one wood per hit.
    ResourceController& AddNode(engine::Vector3 position, int hits = 3) {
        engine::SceneObject& object = scene.Object("Node " + std::to_string(nodes.size()));
        object.GetTransform().SetPosition(position);
        auto& node = object.AddComponent<ResourceController>();
        node.SetHits(hits);
        node.respawnTime = 30.0f;
        node.SetCurrency(woodData);
        node.SetResourceTemplate(&scene.Object("Template", &object));
        node.SetContent(&scene.Object("Content", &object));
        engine::SceneObject& piece = scene.Object("Piece", &object);
        piece.SetActive(false);
        piece.SetTag(CollectibleController::TAG);
        piece.AddComponent<engine::physics::SphereVolume>().SetRadius(0.5f);
        piece.AddComponent<engine::physics::Body>();
        node.SetCollectibleTemplate(&piece.AddComponent<CollectibleController>());
        storage->AddResource(node);
        nodes.push_back(&node);
        return node;
    }

    // The storage popup with its two worker buttons, as the level builds it (minus the looks).
    StoragePopup& AddPopup() {
        engine::SceneObject& object = Ui("Storage Dialog", &bar->GetObject());
        popup = &object.AddComponent<StoragePopup>();
        popup->SetOverlay(&object.AddComponent<engine::ui::CanvasGroup>());
        popup->SetWorkerQuantityUpgradeButton(&WorkerButton(object, "Workers"));
        popup->SetWorkerSpeedUpgradeButton(&WorkerButton(object, "Speed"));
        return *popup;
    }

    WorkerController& Worker(size_t index = 0) { return *storage->Workers().at(index).Get(); }

    engine::SceneObject* root = nullptr;
    StorageController* storage = nullptr;
    std::vector<ResourceController*> nodes;
    StoragePopup* popup = nullptr;

private:
    WorkerUpgradeButton& WorkerButton(engine::SceneObject& popupObject, const std::string& name) {
        engine::SceneObject& object = Ui(name, &popupObject);
        object.AddComponent<engine::ui::Image>();
        auto& button = object.AddComponent<WorkerUpgradeButton>();
        button.SetButton(&object.AddComponent<engine::ui::Button>());
        return button;
    }

    void BuildStorage(const StorageSetup& setup) {
        root = &scene.SavedObject("Storage", "storage:s");
        root->GetTransform().SetPosition(setup.position);
        root->AddComponent<StyleController>();
        engine::SceneObject& zone = scene.Object("Zone", root);
        storage = &zone.AddComponent<StorageController>();
        storage->amount = {woodData, setup.stored};
        engine::SceneObject& store = scene.Object("Store", root);
        store.GetTransform().SetLocalPosition({0.0f, 0.0f, 2.0f});
        storage->SetStorePoint(&store);
        engine::SceneObject& spawn = scene.Object("Spawn", root);
        spawn.GetTransform().SetLocalPosition({0.0f, 0.0f, 2.0f});
        storage->SetWorkerSpawnPosition(&spawn);
        engine::SceneObject& upgrades = scene.Object("Upgrades", root);
        storage->SetWorkerQuantityUpgrade(&setup.workers.Build(context, upgrades, "Workers", "workers"));
        storage->SetWorkerSpeedUpgrade(&setup.speed.Build(context, upgrades, "Worker Speed", "worker_speed"));
        if (setup.capacity)
            storage->SetCapacityUpgrade(&setup.capacity->Build(context, upgrades, "Capacity", "capacity"));
        storage->SetCurrencyLabel(&Ui("Label", root).AddComponent<engine::ui::Text>());
        WorkerPrefab prefab;
        prefab.maxAmount = setup.maxAmount;
        storage->SetWorkerTemplate(&prefab.Build(context, *root, "Worker Template"));
    }
};

// The worker's current state is T.
template <class T>
bool IsIn(const WorkerController& worker) {
    const StateMachine* machine = worker.GetStateMachine();
    return machine != nullptr && dynamic_cast<const T*>(machine->CurrentState()) != nullptr;
}

// A quantity upgrade that starts at `level` with `base` workers and one more a level.
inline LevelUpgrade Workers(float base, int level = 1) {
    LevelUpgrade upgrade;
    upgrade.base = base;
    upgrade.increase = 1.0f;
    upgrade.level = level;
    return upgrade;
}

}  // namespace crownfield::testing
