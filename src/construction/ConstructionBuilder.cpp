/*
 * Turns a level entry into a construction site in two phases: the entry is read and checked into a
 * Settings value, then the step returned by Read builds the scene objects from its own copy. The
 * pay zone, the animated pieces and the finished look are made first, and only then handed to the
 * BuildableController, which applies its state. The names of the dropped pieces pass from the
 * animated half to the finished one, so both are laid out alike. The economy's currencies and a
 * bridge's tile come in through link callbacks, which reach the site's objects through handles.
 */
#include "construction/ConstructionBuilder.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "construction/BridgeBuildCompleteAnimation.h"
#include "construction/BuildAnimator.h"
#include "construction/BuildCanvasController.h"
#include "construction/BuildController.h"
#include "construction/BuildCurrencyItemController.h"
#include "construction/BuildScaleAnimation.h"
#include "construction/BuildableController.h"
#include "construction/BuildingArt.h"
#include "construction/BuildingBuildCompleteAnimation.h"
#include "construction/ConstructionZoneBeginAnimation.h"
#include "construction/ConstructionZoneCleanupAnimation.h"
#include "construction/ControllerProxyAnimation.h"
#include "construction/WonderBuildCompleteAnimation.h"
#include "content/Placement.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/SphereVolume.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObjectFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "idle/CurrencyController.h"
#include "idle/DefaultEconomy.h"
#include "idle/EconomyBuilder.h"
#include "interaction/InteractionTrigger.h"
#include "interaction/ZoneGround.h"
#include "save/SavedEntityImplementation.h"
#include "tiles/TileController.h"
#include "tiles/TileFeaturePrefab.h"
#include "tiles/TilePrefab.h"
#include "ui/InterfaceParts.h"

namespace crownfield {

namespace {

using engine::Vector3;
using Building = BuildingArt::Building;

// The floating price: one row per currency, in canvas units; world units per canvas unit; its height
// over the zone.
constexpr float kRowWidth = 150.0f;
constexpr float kRowHeight = 46.0f;
constexpr float kRowSpacing = 4.0f;
constexpr float kBoardInset = 8.0f;
constexpr float kIconSize = 38.0f;
constexpr float kFontSize = 32.0f;
constexpr float kPriceUnits = 0.05f;
constexpr float kPriceLift = 3.5f;

struct PriceEntry {
    std::string currency;
    float amount = 0.0f;
};

// Everything the build step needs, without a tie to the LevelNode. The initial values double as
// the defaults: ReadSettings passes a field's own value as the fallback for a key that is absent.
struct Settings {
    SavedLevelId id;
    Placement placement;
    LevelReference economy;
    Building building = Building::House;
    std::string tag;  // the building's scene tag (the developer panel finishes the buildings of a tag)
    std::vector<PriceEntry> price;
    std::vector<std::string> pieces;
    float xp = 10.0f;
    Vector3 zone{0.0f, 0.0f, -4.0f};
    float radius = 2.0f;
    Vector3 site;
    float minSpend = 1.0f;
    float maxSpend = 100.0f;
    float maxTimeout = 1.0f;
    float minTimeout = 0.1f;
    float timeoutSmoothing = 0.8f;
    float dropSeconds = 1.0f;
    bool ready = false;
    TileFeaturePrefab feature;
    std::optional<LevelReference> opens;
    float span = 10.0f;
};

// Reads the price rows in the entry's order, which is also the order in which LinkPrice adds the
// costs.
std::vector<PriceEntry> ReadPrice(LevelNode& entry) {
    std::vector<PriceEntry> price;
    std::vector<LevelNode> entries = entry.RequireObjectArray("price");
    std::set<std::string> seen;
    float total = 0.0f;
    for (LevelNode& item : entries) {
        PriceEntry read;
        read.currency = item.RequireString("currency");
        // Money is every economy's main currency and is declared by none; the others must be.
        if (read.currency != IdleFramework::DefaultEconomy::MONEY_ID && !read.currency.empty())
            item.RequireReference("currency", IdleFramework::EconomyBuilder::kCurrencyIdSpace);
        // The second member of insert's result is false when the currency is already in the set,
        // so two rows of the same currency are reported at the later one.
        if (!seen.insert(read.currency).second)
            item.Error("currency", "'" + read.currency + "' is priced twice");
        read.amount = RequireNotNegative(item, "amount");
        total += read.amount;
        price.push_back(read);
    }
    // The sum is judged, not the single amounts: 0 and 5 pass, 0 and 0 do not. Has keeps this
    // message away from an entry with no price key at all.
    if (entry.Has("price") && total <= 0.0f)
        entry.Error("price", "a construction site needs a price above 0");
    return price;
}

// Checks the pieces against the building that was already read, and keeps their order, since that
// is the order in which BuildPieces creates them.
std::vector<std::string> ReadPieces(LevelNode& entry, Building building) {
    std::vector<std::string> pieces = entry.RequireStringArray("pieces");
    if (entry.Has("pieces") && pieces.empty())
        entry.Error("pieces", "a construction site needs at least one piece");
    std::set<std::string> seen;
    for (const std::string& piece : pieces) {
        const std::string building_name(BuildingArt::NameOf(building));
        // An unknown name never enters the set, so listing it twice gives the unknown-piece
        // message both times. For a known one the insert comes first and the repeat rule is asked
        // only on a second sighting: "deck", "deck" passes for a bridge, "piles", "piles" does
        // not.
        if (!BuildingArt::HasPiece(building, piece)) {
            entry.Error("pieces", "no piece '" + piece + "' in a " + building_name +
                                      " (its pieces: " + BuildingArt::PieceList(building) + ")");
        } else if (!seen.insert(piece).second && !BuildingArt::Repeats(building, piece)) {
            entry.Error("pieces", "a " + building_name + " has one '" + piece + "'");
        }
    }
    return pieces;
}

// The order of reading matters in places: the building comes before the tag, which defaults to its
// name, and before the pieces, which are checked against it.
Settings ReadSettings(LevelNode& entry) {
    Settings settings;
    settings.id = entry.RequireSavedId(ConstructionBuilder::kIdSpace, ConstructionBuilder::kSavePrefix);
    settings.placement = Placement::Read(entry);
    settings.economy = entry.RequireReference("economy", IdleFramework::EconomyBuilder::kIdSpace);
    const std::span<const std::string_view> names = BuildingArt::BuildingNames();
    // The choice is spelled out with three indices, so BuildingNames must hold at least three
    // names, and a further building has to be added here too. A name that Named does not know
    // falls back to a house.
    settings.building = BuildingArt::Named(entry.RequireChoice("building", {names[0], names[1], names[2]}))
                            .value_or(Building::House);
    settings.tag = entry.OptionalString("tag", std::string(BuildingArt::NameOf(settings.building)));
    settings.price = ReadPrice(entry);
    settings.pieces = ReadPieces(entry, settings.building);
    settings.xp = ReadNotNegative(entry, "xp", settings.xp);
    settings.zone = entry.OptionalVector3("zone", settings.zone);
    settings.radius = ReadPositive(entry, "radius", settings.radius);
    settings.site = entry.OptionalVector3("site", settings.site);
    settings.minSpend = ReadPositive(entry, "minSpend", settings.minSpend);
    settings.maxSpend = ReadPositive(entry, "maxSpend", settings.maxSpend);
    settings.maxTimeout = ReadPositive(entry, "maxTimeout", settings.maxTimeout);
    settings.minTimeout = ReadNotNegative(entry, "minTimeout", settings.minTimeout);
    settings.timeoutSmoothing = ReadPositive(entry, "timeoutSmoothing", settings.timeoutSmoothing);
    // Equal limits are allowed in both pairs, which gives a fixed amount or a fixed timeout. The
    // checks use the values after defaults: a minSpend of 150 alone fails against the default
    // maxSpend of 100.
    if (settings.minSpend > settings.maxSpend)
        entry.Error("minSpend", "must not be above maxSpend");
    if (settings.minTimeout > settings.maxTimeout)
        entry.Error("minTimeout", "must not be above maxTimeout");
    // Read without a range check, unlike its neighbours, because 0 or less is a valid value that
    // makes a piece appear at once.
    settings.dropSeconds = entry.OptionalFloat("dropSeconds", settings.dropSeconds);
    settings.ready = entry.OptionalBool("ready", settings.ready);
    settings.feature = TileFeaturePrefab::Read(entry);
    settings.opens = entry.OptionalReference("opens", TilePrefab::kIdSpace);
    settings.span = ReadPositive(entry, "span", settings.span);
    // The span check asks for the key rather than the value, because settings.span holds its
    // default of 10 for a house or a wonder as well.
    if (settings.building != Building::Bridge) {
        if (settings.opens)
            entry.Error("opens", "only a bridge opens a tile");
        if (entry.Has("span"))
            entry.Error("span", "only a bridge has a span");
    }
    return settings;
}

// Builds the place where the hero pays, as a child of the building, so the zone's position is
// relative to it and moves with it. The costs are not set here; LinkPrice adds them once the
// economy is linked.
BuildController& BuildZone(const Settings& settings, engine::SceneObject& building,
                           LevelBuildContext& context) {
    engine::SceneObject& object = context.CreateChild("Zone", building);
    object.GetTransform().SetLocalPosition(settings.zone);
    auto& volume = object.AddComponent<engine::physics::SphereVolume>();
    // The trigger volume and the drawn ground take the same radius, so what the player sees
    // matches where paying works.
    volume.SetRadius(settings.radius);
    auto& zone = object.AddComponent<BuildController>();
    zone.interactionType = InteractionType::Build;
    zone.minSpend = settings.minSpend;
    zone.maxSpend = settings.maxSpend;
    zone.maxTimeout = settings.maxTimeout;
    zone.minTimeout = settings.minTimeout;
    zone.timeoutSmoothing = settings.timeoutSmoothing;
    zone.buildCompleteXp = settings.xp;
    // The offer groups the zone's visible parts: the ground goes in now and the floating price
    // later, when LinkPrice asks the zone for it. It must therefore be set on the zone before the
    // link runs.
    engine::SceneObject& offer = context.CreateChild("Offer", object);
    ZoneGround ground;
    ground.radius = settings.radius;
    ground.AddTo(offer, context, &volume);
    zone.SetOffer(&offer);
    // The trigger carries the same interaction type as the controller it serves; change the two
    // together.
    auto& trigger = object.AddComponent<InteractionTrigger>();
    trigger.interactionType = InteractionType::Build;
    trigger.SetController(&zone);
    return zone;
}

// The floating price over the zone: a row for each currency, its icon and what is still owed.
void AddPriceDisplay(engine::SceneObject& offer, size_t rows) {
    using namespace InterfaceParts;
    // The last row has no spacing below it, hence the subtraction. Two rows give 2 * (46 + 4) - 4
    // + 2 * 8 = 112 canvas units, which is 5.6 world units at 0.05 each.
    const float height =
        static_cast<float>(rows) * (kRowHeight + kRowSpacing) - kRowSpacing + 2.0f * kBoardInset;
    const engine::Vector2 size{kRowWidth + 2.0f * kBoardInset, height};
    engine::ui::Canvas& canvas =
        engine::ui::CreateWorldCanvas(offer.GetWorld(), "Price", offer, size, kPriceUnits);
    canvas.SetWorldOffset({0.0f, kPriceLift, 0.0f});
    engine::SceneObject& sign = canvas.GetObject();
    Panel(sign, "Board", {{0.5f, 0.5f}, size, {}}, kPanelColor).SetRaycastTarget(false);

    engine::SceneObject& items =
        Element(sign, "Items", {{0.5f, 0.5f}, {kRowWidth, height - 2.0f * kBoardInset}, {}});
    // With control and expansion switched off, the layout only places the rows and leaves them the
    // size they were made with.
    auto& stack = items.AddComponent<engine::ui::VerticalLayoutGroup>();
    stack.SetSpacing(kRowSpacing);
    stack.SetChildControlWidth(false);
    stack.SetChildControlHeight(false);
    stack.SetChildForceExpandWidth(false);
    stack.SetChildForceExpandHeight(false);

    // The template for the price rows. It sits beside the items container, not in it, so the
    // layout does not reserve a place for it, and it is switched off below so that it is not shown
    // itself.
    engine::SceneObject& row = Element(sign, "Item", {{0.5f, 0.5f}, {kRowWidth, kRowHeight}, {}});
    engine::ui::Image& icon =
        Icon(row, "Icon", "money", {{0.0f, 0.5f}, {kIconSize, kIconSize}, {4.0f, 0.0f}});
    // The label gets 150 - 38 - 12 = 100 canvas units: the row's width less the icon and 12 units
    // for the gaps.
    engine::ui::Text& label =
        Label(row, "Amount", "", {{1.0f, 0.5f}, {kRowWidth - kIconSize - 12.0f, kRowHeight}, {-4.0f, 0.0f}},
              kFontSize);
    auto& item = row.AddComponent<BuildCurrencyItemController>();
    item.SetIcon(&icon);
    item.SetLabel(&label);
    row.SetActive(false);

    auto& display = sign.AddComponent<BuildCanvasController>();
    display.SetItemsContainer(&items);
    display.SetItemTemplate(&item);
}

// The price's currencies from the economy, then the display that shows them; a currency the economy
// lacks is logged and left out of the price.
void LinkPrice(const Settings& settings, BuildController& zone, LevelBuildContext& context) {
    // The callback gets a handle to the zone and its own copy of the price, as neither the zone
    // nor the settings are certain to outlive the wait for the economy.
    const engine::Handle<BuildController> handle(zone);
    context.Link(settings.economy, [handle, price = settings.price](engine::SceneObject& economy) {
        BuildController* linked = handle.Get();
        if (linked == nullptr)
            return;
        // An economy object without an IdleManager is treated like one that lacks the currencies:
        // each priced row is logged and skipped.
        const auto* idle = economy.GetComponentInChildren<IdleFramework::IdleManager>(true);
        for (const PriceEntry& entry : price) {
            IdleFramework::CurrencyController* currency =
                idle != nullptr ? idle->GetCurrency(entry.currency) : nullptr;
            if (currency == nullptr) {
                // The zone's parent is the building's object, so the message names it by its
                // capitalised building name, such as House.
                engine::Log::Warning("[ConstructionBuilder] no currency '" + entry.currency +
                                     "' in the economy; the site of '" +
                                     linked->GetObject().GetParent()->GetName() + "' does without it");
                continue;
            }
            linked->AddCost(currency->GetCurrencyData(), entry.amount);
        }
        // The display comes after the costs because its height follows from their number, not from
        // the entry's: of three priced currencies with one missing, two rows are made.
        if (engine::SceneObject* offer = linked->Offer())
            AddPriceDisplay(*offer, linked->Costs().size());
    });
}

// What BuildPieces hands on: the object whose children carry the animators in the listed order,
// and the names needed to build the finished look again.
struct Pieces {
    engine::SceneObject& root;
    std::vector<std::string> dropped;  // the dropping pieces, for the finished look
};

// The site and the pieces in their order: clear and flatten play on the site's dirt and ground, the
// others drop in with the site's shared scale animation.
Pieces BuildPieces(const Settings& settings, engine::SceneObject& build, engine::SceneObject& effects,
                   LevelBuildContext& context) {
    // The site has to exist before the loop, since the clear and flatten pieces take its heaps and
    // its ground as targets.
    BuildingArt::Site site = BuildingArt::BuildSite(settings.building, build, settings.site, context);
    engine::SceneObject& root = context.CreateChild("Pieces", build);
    // One animation object serves all dropping pieces, so they share its duration and its smoke; a
    // change to it affects every one of them.
    auto drop = std::make_shared<BuildScaleAnimation>();
    drop->duration = settings.dropSeconds;
    drop->SetSmokeParticles(&BuildingArt::BuildSmoke(effects, context));
    // Clear and flatten share one proxy as well. What sets them apart is the component added to
    // the same object further down.
    auto proxy = std::make_shared<ControllerProxyAnimation>();

    // BuildPiece needs the total of a name along with the index, so the names are counted in a
    // pass of their own. For piles, deck, deck, rails the decks get index 0 and 1 of 2, so each is
    // one half of the span.
    std::map<std::string, int> counts;
    for (const std::string& piece : settings.pieces)
        ++counts[piece];
    std::map<std::string, int> placed;
    Pieces pieces{root, {}};
    for (const std::string& piece : settings.pieces) {
        const BuildingArt::PieceKind kind = BuildingArt::KindOf(piece);
        if (kind == BuildingArt::PieceKind::Drop) {
            engine::SceneObject& object = BuildingArt::BuildPiece(
                settings.building, piece, placed[piece]++, counts[piece], settings.span, root, context);
            object.AddComponent<BuildAnimator>().SetAnimation(drop);
            // Repeats are kept, in order, so that BuildReady arrives at the same indices and
            // totals.
            pieces.dropped.push_back(piece);
            continue;
        }
        engine::SceneObject& object =
            context.CreateChild(kind == BuildingArt::PieceKind::Clear ? "Clear" : "Flatten", root);
        object.AddComponent<BuildAnimator>().SetAnimation(proxy);
        if (kind == BuildingArt::PieceKind::Clear) {
            auto& clear = object.AddComponent<ConstructionZoneBeginAnimation>();
            for (engine::SceneObject* heap : site.dirt)
                clear.AddDirt(heap);
        } else {
            // Dropping pieces have left the loop body above, so only flatten arrives here. It acts
            // on the ground object, while clear acts on the heaps.
            object.AddComponent<ConstructionZoneCleanupAnimation>().SetConstructionZone(&site.ground);
        }
    }
    return pieces;
}

// The finished building: the dropped pieces in place (unless the tile it opens is the building) and its
// ornaments. Returns the centre of a wonder's effects.
engine::SceneObject* BuildReady(const Settings& settings, const std::vector<std::string>& dropped,
                                engine::SceneObject& ready, LevelBuildContext& context) {
    // When the bridge opens a tile, that tile's deck is the finished bridge, and pieces here would
    // stand in the same place twice. The ornaments are still added below.
    if (!settings.opens) {
        std::map<std::string, int> counts;
        for (const std::string& piece : dropped)
            ++counts[piece];
        // The same counting as in BuildPieces, so that a finished deck section lies where its
        // animated one landed.
        std::map<std::string, int> placed;
        for (const std::string& piece : dropped)
            BuildingArt::BuildPiece(settings.building, piece, placed[piece]++, counts[piece], settings.span,
                                    ready, context);
    }
    return BuildingArt::BuildOrnaments(settings.building, settings.span, ready, context);
}

// Gives the building the completion look that fits its kind. The centre is used for a wonder only;
// for other buildings BuildOrnaments returns nullptr.
void AddCompleteAnimation(const Settings& settings, engine::SceneObject& building, engine::SceneObject& ready,
                          engine::SceneObject* centre, engine::SceneObject& effects,
                          LevelBuildContext& context) {
    switch (settings.building) {
        case Building::House:
            // Needs no target, as it scales the very object it is added to.
            building.AddComponent<BuildingBuildCompleteAnimation>();
            return;
        case Building::Bridge:
            // A provisional target: if the bridge opens a tile, LinkOpenedTile replaces it with
            // the tile's unlocked look.
            building.AddComponent<BridgeBuildCompleteAnimation>().SetTarget(&ready);
            return;
        case Building::Wonder: {
            auto& burst = building.AddComponent<WonderBuildCompleteAnimation>();
            burst.SetTarget(centre);
            burst.SetEffect(&BuildingArt::BuildSparkle(effects, context));
            burst.radius = 3.5f;
            burst.count = 16.0f;
            burst.delay = 0.12f;
            burst.randomizeDelay = 0.06f;
            return;
        }
    }
}

// The tile a bridge opens: it unlocks when the bridge turns ready in play (its own record keeps it open
// at later launches), without its rise, since the deck hops instead.
void LinkOpenedTile(const LevelReference& tile, BuildableController& buildable, LevelBuildContext& context) {
    // Both sides are held by handle, as either may be destroyed before the other: the buildable
    // before the link runs, the tile before the bridge is finished.
    const engine::Handle<BuildableController> handle(buildable);
    context.Link(tile, [handle](engine::SceneObject& target) {
        BuildableController* linked = handle.Get();
        TileController* opened = target.GetComponent<TileController>();
        if (linked == nullptr || opened == nullptr)
            return;
        // Without this the hop would move the Ready object, which holds no deck when a tile is
        // opened.
        if (auto* hop = linked->GetObject().GetComponent<BridgeBuildCompleteAnimation>())
            hop->SetTarget(opened->UnlockedState());
        const engine::Handle<TileController> tileHandle(opened);
        // The listener is bound to the buildable's lifetime. It is added after the build step has
        // called UpdateState, so that first call does not reach it and only later changes can open
        // the tile.
        linked->onStateChanged.AddListener(
            linked->GetLifetime(), [tileHandle](BuildableController::State state) {
                TileController* crossing = tileHandle.Get();
                // A tile that is already unlocked is left alone, so a repeated Ready does not set
                // its state again.
                if (crossing == nullptr || state != BuildableController::State::Ready || crossing->Unlocked())
                    return;
                crossing->SetUnlocked(true);
                crossing->SetTileState(true);
            });
    });
}

// Shifts the first letter from a-z to A-Z by its distance from 'a', so "house" becomes "House".
// The name must begin with a lower-case ASCII letter; an empty one is returned as it is.
std::string Capitalised(std::string_view name) {
    std::string text(name);
    if (!text.empty())
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

}  // namespace

// Reading and checking happen now, building when the returned step is run. The step captures the
// settings by value, so it does not depend on the entry or this builder still being there.
BuildStep ConstructionBuilder::Read(LevelNode& entry) const {
    const Settings settings = ReadSettings(entry);
    return [settings](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& root = context.CreateObject("Construction " + settings.id.level.id);
        settings.placement.ApplyTo(root.GetTransform());
        // The saved id sits on the root, above the building. Code that starts from the
        // BuildableController has to look for it among the parents, as the built summary does.
        root.AddComponent<SavedEntityImplementation>().SetId(settings.id.saved);
        context.Register(settings.id.level, root);
        engine::SceneObject* parent = &root;
        // With land to stand on, the building goes into a Content child handed to the tile feature
        // together with the root; otherwise it hangs directly on the root.
        if (settings.feature.Any()) {
            parent = &context.CreateChild("Content", root);
            settings.feature.AddTo(root, *parent, context);
        }
        // Created under the root, not under Content, so the effect templates stay outside what the
        // tile feature is given as content.
        engine::SceneObject& effects = context.CreateChild("Effects", root);

        engine::SceneObject& building =
            context.CreateChild(Capitalised(BuildingArt::NameOf(settings.building)), *parent);
        building.SetTag(settings.tag);
        auto& buildable = building.AddComponent<BuildableController>();
        buildable.SetStartState(settings.ready ? BuildableController::State::Ready
                                               : BuildableController::State::Build);
        BuildController& zone = BuildZone(settings, building, context);
        engine::SceneObject& build = context.CreateChild("Build", building);
        // Must come before BuildReady, which repeats the dropped pieces listed here.
        const Pieces pieces = BuildPieces(settings, build, effects, context);
        zone.SetAnimatorRoot(&pieces.root);
        engine::SceneObject& ready = context.CreateChild("Ready", building);
        engine::SceneObject* centre = BuildReady(settings, pieces.dropped, ready, context);
        AddCompleteAnimation(settings, building, ready, centre, effects, context);

        // The zone and both looks are set before UpdateState, so that the first state finds all it
        // has to work with.
        buildable.SetZone(&zone);
        buildable.SetBuildLook(&build);
        buildable.SetReadyLook(&ready);
        buildable.UpdateState();
        LinkPrice(settings, zone, context);
        if (settings.opens)
            LinkOpenedTile(*settings.opens, buildable, context);
        // The caller gets the object that holds the building, which is Content when there is a
        // tile feature and the root otherwise.
        return parent;
    };
}

}  // namespace crownfield
