/*
 * Builds a storage in two stages: Read parses the level entry into settings, and the step it
 * returns creates the objects from them. The root carries the saved id, the style and the
 * upgrades; its content child holds the shed, the zone, the points, the worker template and the
 * sign. The StorageController sits on the zone object, and the build functions plug their results
 * into it one after another. What belongs to other entries (economy, resource nodes, style,
 * kingdom) is reached through links, because those objects may not exist yet while this one is
 * being built.
 */
#include "resources/logistics/StorageBuilder.h"

#include <string>
#include <vector>

#include "content/Placement.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/SphereVolume.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObjectFactory.h"
#include "idle/EconomyBuilder.h"
#include "idle/IdleManager.h"
#include "interaction/InteractionTrigger.h"
#include "interaction/ZoneGround.h"
#include "military/StyleBuilder.h"
#include "military/StyleController.h"
#include "resources/logistics/KingdomLink.h"
#include "resources/logistics/LevelUpgrade.h"
#include "resources/logistics/StorageArt.h"
#include "resources/logistics/StorageController.h"
#include "resources/logistics/WorkerController.h"
#include "resources/logistics/WorkerPrefab.h"
#include "resources/nodes/MiningZoneBuilder.h"
#include "save/SavedEntityImplementation.h"
#include "tiles/TileFeaturePrefab.h"
#include "ui/InterfaceParts.h"

namespace crownfield {

namespace {

constexpr engine::Color kZoneGround{0.86f, 0.78f, 0.58f, 1.0f};
constexpr engine::Vector3 kShedSize{4.6f, 3.0f, 3.4f};
constexpr float kSignLift = 5.6f;
constexpr engine::Vector2 kSignSize{200.0f, 64.0f};
// Turns the 200 by 64 board into 9 by 2.88 units, before any scale from the placement.
constexpr float kSignUnitsPerCanvasUnit = 0.045f;

// Defaults for whatever the entry's "zone" object leaves out. The position is relative to the
// content object, as are the store and spawn points.
struct ZoneSettings {
    engine::Vector3 position{0.0f, 0.0f, 3.0f};
    float radius = 2.5f;
    float timeout = 0.3f;
};

struct WorkerSettings {
    float maxAmount = 5.0f;
    int damage = 1;
    float walkSpeed = 3.5f;
};

// Everything the build step needs, held by value, so that the step doesn't depend on the level
// node it was read from.
struct StorageSettings {
    SavedLevelId id;
    Placement placement;
    LevelReference economy;
    LevelReference currency;
    LevelReference style;
    float amount = 0.0f;
    std::vector<LevelReference> resources;
    LevelUpgrade workers;
    LevelUpgrade speed;
    // Empty when the entry has no "capacity"; BuildUpgrades then gives the storage no capacity
    // upgrade.
    std::optional<LevelUpgrade> capacity;
    WorkerSettings worker;
    ZoneSettings zone;
    engine::Vector3 store{0.0f, 0.0f, 2.0f};
    engine::Vector3 spawn{0.0f, 0.0f, 2.0f};
    TileFeaturePrefab feature;
    std::optional<LevelReference> kingdom;
};

// Nothing is overridden here: the number of workers starts from LevelUpgrade's own values.
LevelUpgrade WorkerQuantityDefaults() {
    return {};
}

LevelUpgrade WorkerSpeedDefaults() {
    LevelUpgrade speed;
    speed.increase = 1.1f;
    speed.increaseMethod = IdleFramework::IncreaseMethod::Percent;
    return speed;
}

LevelUpgrade CapacityDefaults() {
    LevelUpgrade capacity;
    capacity.base = 50.0f;
    capacity.increase = 1.25f;
    capacity.increaseMethod = IdleFramework::IncreaseMethod::Percent;
    return capacity;
}

// Each read passes the field's present value as its fallback, so the defaults live in
// WorkerSettings alone. Without a "worker" object they all stand: 5 carried, 1 damage, speed 3.5.
WorkerSettings ReadWorker(LevelNode& entry) {
    WorkerSettings worker;
    std::optional<LevelNode> node = entry.OptionalObject("worker");
    if (!node)
        return worker;
    worker.maxAmount = ReadPositive(*node, "maxAmount", worker.maxAmount);
    worker.damage = ReadAtLeast(*node, "damage", worker.damage, 1);
    worker.walkSpeed = ReadPositive(*node, "walkSpeed", worker.walkSpeed);
    return worker;
}

ZoneSettings ReadZone(LevelNode& entry) {
    ZoneSettings zone;
    std::optional<LevelNode> node = entry.OptionalObject("zone");
    if (!node)
        return zone;
    zone.position = node->OptionalVector3("position", zone.position);
    zone.radius = ReadPositive(*node, "radius", zone.radius);
    // The timeout may be 0, unlike the radius, which has to be positive.
    zone.timeout = ReadNotNegative(*node, "timeout", zone.timeout);
    return zone;
}

StorageSettings ReadStorage(LevelNode& entry) {
    StorageSettings storage;
    storage.id = entry.RequireSavedId(StorageBuilder::kIdSpace, StorageBuilder::kSavePrefix);
    storage.placement = Placement::Read(entry);
    storage.economy = entry.RequireReference("economy", IdleFramework::EconomyBuilder::kIdSpace);
    storage.currency = entry.RequireReference("currency", IdleFramework::EconomyBuilder::kCurrencyIdSpace);
    storage.style = entry.RequireReference("style", StyleBuilder::kIdSpace);
    storage.amount = ReadNotNegative(entry, "amount", storage.amount);
    storage.resources = entry.OptionalReferenceArray("resources", MiningZoneBuilder::kResourceIdSpace);
    storage.workers = LevelUpgrade::Read(entry, "workers", WorkerQuantityDefaults());
    storage.speed = LevelUpgrade::Read(entry, "speed", WorkerSpeedDefaults());
    // The test tells "no capacity" apart from "a capacity with default values". Reading it
    // unconditionally, as for workers and speed, would set the optional and give every storage a
    // capacity upgrade.
    if (entry.Has("capacity"))
        storage.capacity = LevelUpgrade::Read(entry, "capacity", CapacityDefaults());
    storage.worker = ReadWorker(entry);
    storage.zone = ReadZone(entry);
    storage.store = entry.OptionalVector3("store", storage.store);
    storage.spawn = entry.OptionalVector3("spawn", storage.spawn);
    storage.feature = TileFeaturePrefab::Read(entry);
    storage.kingdom = ReadKingdom(entry);
    return storage;
}

// The sign over the shed: the resource's icon and the stock beside it.
void BuildSign(engine::SceneObject& content, StorageController& storage) {
    using namespace InterfaceParts;
    engine::ui::Canvas& canvas = engine::ui::CreateWorldCanvas(content.GetWorld(), "Storage Sign", content,
                                                               kSignSize, kSignUnitsPerCanvasUnit);
    canvas.SetWorldOffset({0.0f, kSignLift, 0.0f});
    engine::SceneObject& sign = canvas.GetObject();
    // The board is only a background and must not catch touches meant for what lies behind it.
    Panel(sign, "Board", {{0.5f, 0.5f}, kSignSize, {}}, kPanelColor).SetRaycastTarget(false);
    // The icon spans -82 to -38 and the label -39 to 91, so both fit the board's -100 to 100.
    // "wood" and "0" are only starting contents; the storage gets both widgets.
    storage.SetIcon(&Icon(sign, "Icon", "wood", {{0.5f, 0.5f}, {44, 44}, {-60.0f, 0.0f}}));
    storage.SetCurrencyLabel(&Label(sign, "Stock", "0", {{0.5f, 0.5f}, {130, 48}, {26.0f, 0.0f}}, 32.0f));
}

// An empty child that marks a place. Its position is local to the parent, so it moves, turns and
// scales with the storage's placement.
engine::SceneObject& Point(LevelBuildContext& context, engine::SceneObject& parent, const char* name,
                           engine::Vector3 at) {
    engine::SceneObject& point = context.CreateChild(name, parent);
    point.GetTransform().SetLocalPosition(at);
    return point;
}

StorageController& BuildZone(const StorageSettings& settings, LevelBuildContext& context,
                             engine::SceneObject& content) {
    engine::SceneObject& zone = Point(context, content, "Zone", settings.zone.position);
    auto& volume = zone.AddComponent<engine::physics::SphereVolume>();
    ZoneGround ground;
    ground.radius = settings.zone.radius;
    ground.color = kZoneGround;
    // The volume gets no radius in this function; it goes to the ground together with the radius,
    // so the two are set up in one place.
    ground.AddTo(zone, context, &volume);
    auto& storage = zone.AddComponent<StorageController>();
    auto& trigger = zone.AddComponent<InteractionTrigger>();
    trigger.timeout = settings.zone.timeout;
    // Volume, storage and trigger share one object. The storage is added first because the trigger
    // needs its address.
    trigger.SetController(&storage);
    return storage;
}

void BuildUpgrades(const StorageSettings& settings, LevelBuildContext& context, engine::SceneObject& root,
                   StorageController& storage) {
    // The upgrades hang from the root, beside the content and not inside it.
    engine::SceneObject& upgrades = context.CreateChild("Upgrades", root);
    storage.SetWorkerQuantityUpgrade(&settings.workers.Build(context, upgrades, "Workers", "workers"));
    storage.SetWorkerSpeedUpgrade(&settings.speed.Build(context, upgrades, "Worker Speed", "worker_speed"));
    if (settings.capacity)
        storage.SetCapacityUpgrade(&settings.capacity->Build(context, upgrades, "Capacity", "capacity"));
}

void BuildWorkerTemplate(const StorageSettings& settings, LevelBuildContext& context,
                         engine::SceneObject& content, StorageController& storage) {
    WorkerPrefab worker;
    // The same lookup by currency id colours the pile in the shed, so a worker's load matches it:
    // "iron" gives grey in both places, an id that GoodsColor doesn't list gives brown.
    worker.loadColor = StorageArt::GoodsColor(settings.currency.target.id);
    worker.maxAmount = settings.worker.maxAmount;
    worker.damage = settings.worker.damage;
    worker.walkSpeed = settings.worker.walkSpeed;
    storage.SetWorkerTemplate(&worker.Build(context, content, "Worker Template"));
}

// The stored currency and the nodes, once the level is built.
void Link(const StorageSettings& settings, LevelBuildContext& context, StorageController& storage) {
    // The callbacks below may run after this function has returned, so they hold a handle, which
    // yields null once the storage is gone, and their own copies of the currency id and the
    // amount.
    const engine::Handle<StorageController> handle(storage);
    const std::string currency = settings.currency.target.id;
    const float amount = settings.amount;
    context.Link(settings.economy, [handle, currency, amount](engine::SceneObject& economy) {
        StorageController* linked = handle.Get();
        if (linked == nullptr)
            return;
        IdleFramework::CurrencyController* found =
            IdleFramework::EconomyBuilder::FindCurrency(economy, currency);
        // An unknown currency doesn't stop the level from building: the warning is logged and the
        // storage's amount stays as it was constructed.
        if (found == nullptr) {
            engine::Log::Warning("[StorageBuilder] no currency '" + currency +
                                 "' in the economy; the storage gathers nothing for the player");
            return;
        }
        // Sets currency and starting stock together; before this link has run the storage has
        // neither from the level.
        linked->amount = {found->GetCurrencyData(), amount};
    });
    // Each node gets a link of its own, so one that can't be used doesn't hold back the others. An
    // object without a ResourceController is passed over, and an empty list adds no nodes.
    for (const LevelReference& resource : settings.resources) {
        context.Link(resource, [handle](engine::SceneObject& node) {
            StorageController* linked = handle.Get();
            ResourceController* harvested = node.GetComponent<ResourceController>();
            if (linked != nullptr && harvested != nullptr)
                linked->AddResource(*harvested);
        });
    }
}

engine::SceneObject* BuildStorage(const StorageSettings& settings, LevelBuildContext& context) {
    engine::SceneObject& root = context.CreateObject("Storage " + settings.id.level.id);
    settings.placement.ApplyTo(root.GetTransform());
    root.AddComponent<SavedEntityImplementation>().SetId(settings.id.saved);
    engine::SceneObject& content = context.CreateChild("Content", root);

    // BuildShed has to fill this list before it goes to the StyleController, which is why the shed
    // is built first.
    std::vector<engine::render::MeshRenderer*> styled;
    StorageArt::BuildShed(context, content, kShedSize, StorageArt::GoodsColor(settings.currency.target.id),
                          styled);
    // The kingdom's style for the shed and, through the storage, its workers.
    root.AddComponent<StyleController>().SetMainColorRenderers(styled);

    // Comes before the remaining steps because they all attach their results to this storage.
    StorageController& storage = BuildZone(settings, context, content);
    storage.SetStorePoint(&Point(context, content, "Store", settings.store));
    storage.SetWorkerSpawnPosition(&Point(context, content, "Spawn", settings.spawn));
    BuildUpgrades(settings, context, root, storage);
    BuildWorkerTemplate(settings, context, content, storage);
    BuildSign(content, storage);

    // The link is made on the root, the object that carries the StyleController added above.
    StyleBuilder::LinkStyle(context, settings.style, root);
    Link(settings, context, storage);
    const engine::Handle<StorageController> handle(storage);
    // The kingdom is optional in the entry. The callback goes through a handle for the same reason
    // as those in Link.
    JoinKingdom(context, settings.kingdom, root, [handle](KingdomController& kingdom) {
        if (StorageController* linked = handle.Get())
            linked->SetKingdom(&kingdom);
    });
    if (settings.feature.Any())
        settings.feature.AddTo(root, content, context);
    // The id is registered for the zone object, not the root, so that whoever links to this
    // storage gets the object on which GetComponent finds the StorageController. The function
    // still returns the content object.
    context.Register(settings.id.level, storage.GetObject());
    return &content;
}

}  // namespace

BuildStep StorageBuilder::Read(LevelNode& entry) const {
    const StorageSettings settings = ReadStorage(entry);
    // The settings are captured by copy because the local ones are gone by the time the step runs.
    return [settings](LevelBuildContext& context) -> engine::SceneObject* {
        return BuildStorage(settings, context);
    };
}

}  // namespace crownfield
