/*
 * Turns a trading post's level entry into scene objects in two phases. Reading gathers and checks
 * all values into a plain settings struct; the returned build step later creates the stall, the
 * zone with its trade controller and trigger, and the sign. The offers pass through as currency
 * references with amounts and become real currencies only when the economy entry is linked. Until
 * then the controller has no offers and nothing can be traded.
 */
#include "resources/logistics/TradingPostBuilder.h"

#include <optional>
#include <string>
#include <vector>

#include "content/Placement.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/SphereVolume.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObjectFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "idle/EconomyBuilder.h"
#include "idle/IdleManager.h"
#include "interaction/InteractionTrigger.h"
#include "interaction/ZoneGround.h"
#include "military/StyleBuilder.h"
#include "military/StyleController.h"
#include "military/army/LevelAmounts.h"
#include "resources/TradeItemPrefab.h"
#include "resources/logistics/StorageArt.h"
#include "resources/logistics/TradeController.h"
#include "tiles/TileFeaturePrefab.h"
#include "ui/InterfaceParts.h"

namespace crownfield {

namespace {

constexpr engine::Color kZoneGround{0.90f, 0.80f, 0.50f, 1.0f};
constexpr float kSignLift = 3.4f;
// The room the sign's height reserves per offer; the row itself is built 6 lower, which leaves a
// gap.
constexpr float kRowHeight = 36.0f;
constexpr float kSignWidth = 300.0f;
constexpr float kSignUnitsPerCanvasUnit = 0.032f;

// One exchange as the level states it, before its currencies are looked up in the economy.
struct Offer {
    std::vector<LevelAmount> from;
    LevelAmount to;
};

// Everything the build step needs, held by value. The initial values double as the defaults of the
// level entry, because the reader passes each field as its own fallback.
struct TradingPostSettings {
    Placement placement;
    LevelReference economy;
    LevelReference style;
    std::vector<Offer> offers;
    float minTransactions = 1.0f;
    float maxTransactions = 10.0f;
    float maxTimeout = 1.0f;
    float minTimeout = 0.1f;
    float timeoutSmoothing = 0.8f;
    engine::Vector3 zonePosition{0.0f, 0.0f, 3.0f};
    float zoneRadius = 3.0f;
    float zoneTimeout = 0.3f;
    TileFeaturePrefab feature;
};

Offer ReadOffer(LevelNode& entry) {
    Offer offer;
    offer.from = LevelAmount::ReadList(entry, "from", true);
    // Has separates a list that is there but yields no amounts from a missing key, so this message
    // is not given for an entry without `from`.
    if (offer.from.empty() && entry.Has("from"))
        entry.Error("from", "an offer pays at least one amount (one that pays nothing would trade for free)");
    LevelNode to = entry.RequireObject("to");
    // Without a `to` the offer keeps a default amount, and nothing is read from a node that is not
    // in the level.
    if (entry.Has("to"))
        offer.to = LevelAmount::Read(to);
    return offer;
}

TradingPostSettings ReadTradingPost(LevelNode& entry) {
    TradingPostSettings post;
    post.placement = Placement::Read(entry);
    post.economy = entry.RequireReference("economy", IdleFramework::EconomyBuilder::kIdSpace);
    post.style = entry.RequireReference("style", StyleBuilder::kIdSpace);
    std::vector<LevelNode> offers = entry.RequireObjectArray("offers");
    if (offers.empty() && entry.Has("offers"))
        entry.Error("offers", "a trading post needs at least one offer");
    for (LevelNode& offer : offers)
        post.offers.push_back(ReadOffer(offer));
    post.minTransactions = ReadNotNegative(entry, "minTransactions", post.minTransactions);
    post.maxTransactions = ReadNotNegative(entry, "maxTransactions", post.maxTransactions);
    // Equal values are accepted: with 4 and 4 every step performs 4 trades of each offer from
    // start to end of a stay.
    if (post.maxTransactions < post.minTransactions)
        entry.Error("maxTransactions", "must not be below minTransactions");
    post.maxTimeout = ReadNotNegative(entry, "maxTimeout", post.maxTimeout);
    post.minTimeout = ReadNotNegative(entry, "minTimeout", post.minTimeout);
    post.timeoutSmoothing = ReadNotNegative(entry, "timeoutSmoothing", post.timeoutSmoothing);
    // The whole zone object may be left out, and so may each of its fields; what is missing keeps
    // the value from the struct. A radius must be above zero, while a timeout of zero is allowed.
    if (std::optional<LevelNode> zone = entry.OptionalObject("zone")) {
        post.zonePosition = zone->OptionalVector3("position", post.zonePosition);
        post.zoneRadius = ReadPositive(*zone, "radius", post.zoneRadius);
        post.zoneTimeout = ReadNotNegative(*zone, "timeout", post.zoneTimeout);
    }
    post.feature = TileFeaturePrefab::Read(entry);
    return post;
}

// The sign over the stall: the rows top to bottom, and the row template beside them, switched off.
void BuildSign(engine::SceneObject& stall, TradeController& trade, size_t offers) {
    using namespace InterfaceParts;
    // The board grows with the offers: three make 36 × 3 + 24 = 132 canvas units of height, and
    // the rows' area inside it is 16 less, 116. At 0.032 the board is about 4.2 world units high
    // and 9.6 wide.
    const engine::Vector2 size{kSignWidth, kRowHeight * static_cast<float>(offers) + 24.0f};
    engine::ui::Canvas& canvas =
        engine::ui::CreateWorldCanvas(stall.GetWorld(), "Trade Sign", stall, size, kSignUnitsPerCanvasUnit);
    canvas.SetWorldOffset({0.0f, kSignLift, 0.0f});
    engine::SceneObject& sign = canvas.GetObject();
    // The board is only for looking at and must not catch touches meant for the controls.
    Panel(sign, "Board", {{0.5f, 0.5f}, size, {}}, kPanelColor).SetRaycastTarget(false);
    engine::SceneObject& rows = Element(sign, "Rows", {{0.5f, 0.5f}, {size.x, size.y - 16.0f}, {}});
    auto& layout = rows.AddComponent<engine::ui::VerticalLayoutGroup>();
    layout.SetChildAlignment(engine::ui::Alignment::MiddleCenter);
    // The layout only places the rows. Their width and height stay as the template set them,
    // neither controlled nor stretched to fill the board.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    // The template hangs on the sign and not under the rows: BuildRows destroys the children of
    // the rows' container first and would take the template with them.
    TradeItemController& row = TradeItemPrefab{kRowHeight - 6.0f, 22.0f}.Build(sign, "Offer Template", {});
    // Switched off so that it does not show as an extra offer; BuildRows switches on each copy.
    row.GetObject().SetActive(false);
    trade.SetItemsContainer(&rows);
    trade.SetItemTemplate(&row);
}

void LinkOffers(const TradingPostSettings& settings, TradeController& trade, LevelBuildContext& context) {
    // The callback may run after this function has returned, so it holds a handle to the
    // controller and its own copy of the offers, and nothing by reference to the settings.
    const engine::Handle<TradeController> handle(trade);
    const std::vector<Offer> offers = settings.offers;
    context.Link(settings.economy, [handle, offers](engine::SceneObject& economy) {
        const IdleFramework::IdleManager* idle = IdleFramework::EconomyBuilder::ManagerOf(economy);
        TradeController* linked = handle.Get();
        // Without a manager, or with the trading post already gone, the offers stay as they were.
        if (idle == nullptr || linked == nullptr)
            return;
        std::vector<IdleFramework::FromToAmount> resolved;
        for (const Offer& offer : offers) {
            // Resolve works on lists, so the single `to` goes in as a list of one. An empty result
            // becomes a default Amount, since front() on an empty vector is undefined.
            std::vector<IdleFramework::Amount> to =
                LevelAmount::Resolve({offer.to}, *idle, "TradingPostBuilder");
            resolved.emplace_back(LevelAmount::Resolve(offer.from, *idle, "TradingPostBuilder"),
                                  to.empty() ? IdleFramework::Amount{} : to.front());
        }
        linked->SetOffers(std::move(resolved));
    });
}

engine::SceneObject* BuildTradingPost(const TradingPostSettings& settings, LevelBuildContext& context) {
    engine::SceneObject& root = context.CreateObject("Trading Post");
    settings.placement.ApplyTo(root.GetTransform());
    // Stall, zone and sign all go under this child, while the placement is applied to the root
    // above it, so their positions are relative to the trading post.
    engine::SceneObject& content = context.CreateChild("Content", root);
    std::vector<engine::render::MeshRenderer*> styled;
    StorageArt::BuildStall(context, content, styled);
    // BuildStall fills `styled` with the renderers that take the style's main colour, so it has to
    // run before this line.
    content.AddComponent<StyleController>().SetMainColorRenderers(styled);

    engine::SceneObject& zone = context.CreateChild("Zone", content);
    zone.GetTransform().SetLocalPosition(settings.zonePosition);
    auto& volume = zone.AddComponent<engine::physics::SphereVolume>();
    ZoneGround ground;
    ground.radius = settings.zoneRadius;
    ground.color = kZoneGround;
    // The ground is handed the zone's volume, so the volume must have been added before it.
    ground.AddTo(zone, context, &volume);
    auto& trade = zone.AddComponent<TradeController>();
    trade.interactionType = InteractionType::Trade;
    trade.minTransactions = settings.minTransactions;
    trade.maxTransactions = settings.maxTransactions;
    trade.maxTimeout = settings.maxTimeout;
    trade.minTimeout = settings.minTimeout;
    trade.timeoutSmoothing = settings.timeoutSmoothing;
    auto& trigger = zone.AddComponent<InteractionTrigger>();
    // Trigger and controller carry the same interaction type, and the trigger starts this
    // controller alone.
    trigger.interactionType = InteractionType::Trade;
    trigger.timeout = settings.zoneTimeout;
    trigger.SetController(&trade);
    // The sign hands its container and template to the controller, which needs both before
    // BuildRows can show anything.
    BuildSign(content, trade, settings.offers.size());

    StyleBuilder::LinkStyle(context, settings.style, root);
    LinkOffers(settings, trade, context);
    // A post without any land fields in its entry gets no tile feature.
    if (settings.feature.Any())
        settings.feature.AddTo(root, content, context);
    // The step's result is the content child, not the placed root.
    return &content;
}

}  // namespace

BuildStep TradingPostBuilder::Read(LevelNode& entry) const {
    const TradingPostSettings settings = ReadTradingPost(entry);
    // The settings are captured by value, so building needs neither the level entry nor this
    // builder any more.
    return [settings](LevelBuildContext& context) -> engine::SceneObject* {
        return BuildTradingPost(settings, context);
    };
}

}  // namespace crownfield
