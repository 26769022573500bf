/*
 * Reads and builds two kinds of level entry: a cart route between storages, and a house that
 * counts into a currency. Read gathers an entry into plain settings and returns a step that holds
 * a copy of them, so building no longer needs the entry. The step makes a root with the saved id
 * and a content child, then asks the context to link the objects named by id. Those links run
 * later and reach back to the new building through handles.
 */
#include "resources/logistics/ResourceRouteBuilder.h"

#include <string>
#include <vector>

#include "content/Placement.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "idle/EconomyBuilder.h"
#include "military/StyleBuilder.h"
#include "military/StyleController.h"
#include "resources/logistics/CartPrefab.h"
#include "resources/logistics/HouseController.h"
#include "resources/logistics/KingdomLink.h"
#include "resources/logistics/ResourceTransportController.h"
#include "resources/logistics/StorageArt.h"
#include "resources/logistics/StorageBuilder.h"
#include "resources/logistics/StorageController.h"
#include "save/SavedEntityImplementation.h"
#include "tiles/TileFeaturePrefab.h"

namespace crownfield {

namespace {

struct RouteSettings {
    SavedLevelId id;
    Placement placement;
    LevelReference style;
    std::vector<LevelReference> storages;
    float speed = 5.0f;
    TileFeaturePrefab feature;
    std::optional<LevelReference> kingdom;
};

struct HouseSettings {
    SavedLevelId id;
    Placement placement;
    LevelReference economy;
    LevelReference currency;
    LevelReference style;
    TileFeaturePrefab feature;
    std::optional<LevelReference> kingdom;
};

RouteSettings ReadRoute(LevelNode& entry) {
    RouteSettings route;
    route.id = entry.RequireSavedId(ResourceRouteBuilder::kIdSpace, ResourceRouteBuilder::kSavePrefix);
    route.placement = Placement::Read(entry);
    route.style = entry.RequireReference("style", StyleBuilder::kIdSpace);
    // With the field missing, this call is made for the error it reports; its result is not used.
    if (!entry.Has("storages"))
        entry.RequireStringArray("storages");
    route.storages = entry.OptionalReferenceArray("storages", StorageBuilder::kIdSpace);
    // An empty list that is present is an error of its own. The Has test keeps a missing list from
    // being reported twice.
    if (route.storages.empty() && entry.Has("storages"))
        entry.Error("storages", "a route calls at one storage at least");
    // The struct's 5 serves as the default, and a given speed must be above zero.
    route.speed = ReadPositive(entry, "speed", route.speed);
    route.feature = TileFeaturePrefab::Read(entry);
    route.kingdom = ReadKingdom(entry);
    return route;
}

HouseSettings ReadHouse(LevelNode& entry) {
    HouseSettings house;
    house.id = entry.RequireSavedId(HouseBuilder::kIdSpace, HouseBuilder::kSavePrefix);
    house.placement = Placement::Read(entry);
    house.economy = entry.RequireReference("economy", IdleFramework::EconomyBuilder::kIdSpace);
    // Without a currency field the house counts into "houses". The path of the absent field goes
    // with it, so a reference that fails can still name its place in the entry.
    house.currency = entry.Has("currency")
                         ? entry.RequireReference("currency", IdleFramework::EconomyBuilder::kCurrencyIdSpace)
                         : LevelReference{{IdleFramework::EconomyBuilder::kCurrencyIdSpace, "houses"},
                                          entry.PathOf("currency")};
    house.style = entry.RequireReference("style", StyleBuilder::kIdSpace);
    house.feature = TileFeaturePrefab::Read(entry);
    house.kingdom = ReadKingdom(entry);
    return house;
}

// The caller gets the content back, while other entries find the root under the level id.
engine::SceneObject* BuildRoute(const RouteSettings& settings, LevelBuildContext& context) {
    engine::SceneObject& root = context.CreateObject("Route " + settings.id.level.id);
    root.AddComponent<SavedEntityImplementation>().SetId(settings.id.saved);
    engine::SceneObject& content = context.CreateChild("Content", root);
    std::vector<engine::render::MeshRenderer*> styled;
    CartPrefab cart;
    cart.speed = settings.speed;
    TransportCartController& driven = cart.Build(context, content, styled);
    // The placement goes to the cart, not the root: the cart drives off from there and the root
    // stays where it was made.
    settings.placement.ApplyTo(driven.GetTransform());
    // cart.Build fills the list, so the style controller can take it only afterwards.
    root.AddComponent<StyleController>().SetMainColorRenderers(styled);
    auto& route = root.AddComponent<ResourceTransportController>();
    route.SetCart(&driven);

    // A handle gives null once the route is gone, so a late link finds nothing instead of a dead
    // reference.
    const engine::Handle<ResourceTransportController> handle(route);
    // Three named storages make three callbacks, and a target without a StorageController is
    // passed over.
    for (const LevelReference& storage : settings.storages) {
        context.Link(storage, [handle](engine::SceneObject& zone) {
            ResourceTransportController* linked = handle.Get();
            StorageController* called = zone.GetComponent<StorageController>();
            if (linked != nullptr && called != nullptr)
                linked->AddStorage(*called);
        });
    }
    StyleBuilder::LinkStyle(context, settings.style, root);
    JoinKingdom(context, settings.kingdom, root);
    if (settings.feature.Any())
        settings.feature.AddTo(root, content, context);
    context.Register(settings.id.level, root);
    return &content;
}

// Built in the same order as a route, except that the placement moves the root, since a house
// stands still.
engine::SceneObject* BuildHouse(const HouseSettings& settings, LevelBuildContext& context) {
    engine::SceneObject& root = context.CreateObject("House " + settings.id.level.id);
    settings.placement.ApplyTo(root.GetTransform());
    root.AddComponent<SavedEntityImplementation>().SetId(settings.id.saved);
    engine::SceneObject& content = context.CreateChild("Content", root);
    std::vector<engine::render::MeshRenderer*> styled;
    StorageArt::BuildCottage(context, content, styled);
    root.AddComponent<StyleController>().SetMainColorRenderers(styled);
    // The controller sits on the content, so hiding the content disables it and this house drops
    // out of the count.
    auto& house = content.AddComponent<HouseController>();

    const engine::Handle<HouseController> handle(house);
    // The id is copied so that the callback does not depend on settings that may be gone when it
    // runs.
    const std::string currency = settings.currency.target.id;
    context.Link(settings.economy, [handle, currency](engine::SceneObject& economy) {
        HouseController* linked = handle.Get();
        IdleFramework::CurrencyController* counted =
            IdleFramework::EconomyBuilder::FindCurrency(economy, currency);
        // A house whose economy lacks the currency is still built; it stays without one, and its
        // Recount returns at once.
        if (counted == nullptr) {
            engine::Log::Warning("[HouseBuilder] no currency '" + currency +
                                 "' in the economy; the house counts nowhere");
            return;
        }
        // SetCurrency does not recount. OnEnable may have run earlier without a currency, so the
        // count relies on the recount in Start.
        if (linked != nullptr)
            linked->SetCurrency(counted->GetCurrencyData());
    });
    StyleBuilder::LinkStyle(context, settings.style, root);
    JoinKingdom(context, settings.kingdom, root);
    if (settings.feature.Any())
        settings.feature.AddTo(root, content, context);
    context.Register(settings.id.level, root);
    return &content;
}

}  // namespace

// The entry is read before the step exists, so its errors come up while reading, not while
// building.
BuildStep ResourceRouteBuilder::Read(LevelNode& entry) const {
    const RouteSettings settings = ReadRoute(entry);
    return [settings](LevelBuildContext& context) -> engine::SceneObject* {
        return BuildRoute(settings, context);
    };
}

// As with a route, the step captures the settings by value and can outlast this call.
BuildStep HouseBuilder::Read(LevelNode& entry) const {
    const HouseSettings settings = ReadHouse(entry);
    return [settings](LevelBuildContext& context) -> engine::SceneObject* {
        return BuildHouse(settings, context);
    };
}

}  // namespace crownfield
