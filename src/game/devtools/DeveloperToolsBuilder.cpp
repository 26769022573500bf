/*
 * Reads and checks the developer tools' level entry, then returns a step that builds them under
 * one root object: the cheats manager with its save component, the capture effects and the
 * inactive creative helpers. What belongs to other level entries (the economy, the heads-up
 * display, the buildings) is attached through link callbacks, which receive those objects. The
 * callbacks reach the tools through handles and do nothing once their target is gone.
 */
#include "game/devtools/DeveloperToolsBuilder.h"

#include <string>
#include <vector>

#include "construction/ConstructionBuilder.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Button.h"
#include "game/devtools/CheatsManager.h"
#include "game/devtools/CreativeHelpers.h"
#include "game/devtools/PlayMoneyPart.h"
#include "idle/CurrencyController.h"
#include "idle/EconomyBuilder.h"
#include "idle/IdleManager.h"
#include "save/CheatsSaveImplementation.h"
#include "ui/HeadsUpBuilder.h"
#include "ui/InterfaceParts.h"
#ifdef CROWNFIELD_DEVELOPER_TOOLS
#include "game/devtools/CheatsPanelView.h"
#endif

namespace crownfield {

namespace {

// Under the barrack's button at the right edge of the heads-up display.
const InterfaceParts::Box kOpenButton{{1, 1}, {64, 64}, {-16, -176}};

// The values of one entry, copied into the build step so that it need not go back to the entry
// when it runs.
struct DeveloperToolsSettings {
    LevelReference economy;
    LevelReference interface;
    std::vector<std::string> currencies;
    std::string amount;
    std::vector<LevelReference> creativeBuildings;
    engine::Vector3 effectsPosition;
};

engine::render::ParticleBurst& AddEffect(engine::SceneObject& parent, const char* name, engine::Color color,
                                         LevelBuildContext& context) {
    engine::render::ParticleBurst::Settings burst;
    burst.count = 24;
    burst.startColor = color;
    // The end colour differs from the start colour in alpha alone, so the particles fade out
    // without changing hue.
    burst.endColor = {color.r, color.g, color.b, 0.0f};
    burst.minSpeed = 3.0f;
    burst.maxSpeed = 6.0f;
    return context.CreateChild(name, parent).AddComponent<engine::render::ParticleBurst>(burst);
}

void BuildCaptureEffects(engine::SceneObject& root, const engine::Vector3& position,
                         LevelBuildContext& context) {
    // The four bursts are children of the object that carries the key component, so one position
    // places them all.
    engine::SceneObject& effects = context.CreateChild("Capture Effects", root);
    effects.GetTransform().SetPosition(position);
    auto& keys = effects.AddComponent<playMoneyPart>();
    keys.SetMoneyPart(&AddEffect(effects, "Money", {0.98f, 0.80f, 0.20f, 1.0f}, context));
    keys.SetFruitPart(&AddEffect(effects, "Fruit", {0.90f, 0.25f, 0.20f, 1.0f}, context));
    keys.SetLogPart(&AddEffect(effects, "Log", {0.55f, 0.36f, 0.18f, 1.0f}, context));
    keys.SetIronPart(&AddEffect(effects, "Iron", {0.62f, 0.65f, 0.70f, 1.0f}, context));
}

void LinkCurrencies(CheatsManager& manager, const std::vector<std::string>& ids,
                    engine::SceneObject& economy) {
    // Without a manager in the economy the list stays empty, and AddMoney then has nothing to
    // feed.
    const IdleFramework::IdleManager* idle = IdleFramework::EconomyBuilder::ManagerOf(economy);
    if (idle == nullptr)
        return;
    for (const std::string& id : ids) {
        // An unknown id costs only its own entry: it is logged and the remaining ids are still
        // linked, in the order of the level entry.
        if (IdleFramework::CurrencyController* currency = idle->GetCurrency(id))
            manager.currencies.push_back(currency->GetCurrencyData());
        else
            engine::Log::Warning("[DeveloperToolsBuilder] no currency '" + id + "' in the economy to add to");
    }
}

void BuildOpenButton(CheatsManager& manager, engine::SceneObject& hud) {
    using namespace InterfaceParts;
    engine::ui::Button& open = CaptionButton(hud, "Developer Button", "Dev", kOpenButton, kAccentColor);
    manager.SetOpenButton(&open);
    // The whole display is registered, and the open button is part of it. Hiding the interface
    // therefore hides this button too, while the cheats window, drawn by ImGui, can still bring
    // both back.
    manager.AddToggleUiObject(hud);
}

}  // namespace

BuildStep DeveloperToolsBuilder::Read(LevelNode& entry) const {
    DeveloperToolsSettings settings;
    settings.economy = entry.RequireReference("economy", IdleFramework::EconomyBuilder::kIdSpace);
    settings.interface = entry.RequireReference("interface", HeadsUpBuilder::kIdSpace);
    // "money" stands in only when the key is absent; a list that is present is taken as written.
    settings.currencies =
        entry.Has("currencies") ? entry.RequireStringArray("currencies") : std::vector<std::string>{"money"};
    settings.amount = entry.OptionalString("amount", "1000");
    // The check uses the same parser as the amount field, so a text accepted here is one that
    // AddMoney can use. A value such as "12abc" is reported at reading time, before anything is
    // built.
    if (!CheatsManager::ParseAmount(settings.amount))
        entry.Error("amount", "must be a finite number");
    settings.creativeBuildings =
        entry.OptionalReferenceArray("creativeBuildings", ConstructionBuilder::kIdSpace);
    settings.effectsPosition = entry.OptionalVector3("effectsPosition", {0.0f, 1.0f, 0.0f});
    return [settings](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& root = context.CreateObject("Developer Tools");
        auto& saveManager = root.AddComponent<CheatsSaveImplementation>();
        auto& manager = root.AddComponent<CheatsManager>();
        manager.SetSaveManager(&saveManager);
        manager.moneyToAddText = settings.amount;
        // The canvas is an empty child whose active state follows the manager's Toggle; the
        // visible window is drawn elsewhere.
        engine::SceneObject& canvas = context.CreateChild("Panel", root);
        manager.SetCanvas(&canvas);
#ifdef CROWNFIELD_DEVELOPER_TOOLS
        // The include of this view stands under the same condition, so the two must change
        // together. Without it the manager is still built but gets no window here.
        root.AddComponent<CheatsPanelView>().SetManager(&manager);
#endif
        BuildCaptureEffects(root, settings.effectsPosition, context);
        engine::SceneObject& creative = context.CreateChild("Creative Helpers", root);
        auto& helpers = creative.AddComponent<CreativeHelpers>();
        // The helpers must start inactive: ActivateNext picks entries by their cleared active flag
        // and would pass over an active one. It also keeps them from opening tiles before they are
        // asked for.
        creative.SetActive(false);
        manager.AddActivatable(creative);
        const engine::Handle<CheatsManager> handle(manager);
        const engine::Handle<CreativeHelpers> helpersHandle(helpers);
        for (const LevelReference& building : settings.creativeBuildings)
            context.Link(building, [helpersHandle](engine::SceneObject& site) {
                // Each building is added to the list Awake reads, so its link has to run before
                // the helpers are activated.
                if (CreativeHelpers* linked = helpersHandle.Get())
                    linked->AddBuilding(site);
            });
        // The ids are copied into the callback, so it does not depend on the step's settings still
        // being alive.
        context.Link(settings.economy, [handle, ids = settings.currencies](engine::SceneObject& economy) {
            if (CheatsManager* linked = handle.Get())
                LinkCurrencies(*linked, ids, economy);
        });
        context.Link(settings.interface, [handle](engine::SceneObject& hud) {
            // The button is created inside the linked display, which is why it has to wait for
            // this link and cannot be built with the root above.
            if (CheatsManager* linked = handle.Get())
                BuildOpenButton(*linked, hud);
        });
        return &root;
    };
}

}  // namespace crownfield
