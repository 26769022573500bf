/*
 * Reads a tile's unlock zone from the level and builds it on the edge the tile shares with a
 * neighbour. Build creates the trigger volume, the paying controller, the hidden offer with its
 * ground disc, and the effect template at once. The currencies and the price label have to wait
 * for the economy, which is another entry of the level, so a link adds them when that object is
 * available. Until then the zone has no currency and cannot take payment.
 */
#include "tiles/TileUnlockZonePrefab.h"

#include <string>

#include "content/BurstTemplate.h"
#include "content/Placement.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/SphereVolume.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObjectFactory.h"
#include "idle/CurrencyController.h"
#include "idle/EconomyBuilder.h"
#include "idle/IdleManager.h"
#include "interaction/InteractionTrigger.h"
#include "interaction/ZoneGround.h"
#include "tiles/TileController.h"
#include "tiles/TileUnlockInteractionTrigger.h"
#include "ui/InterfaceParts.h"

namespace crownfield {

namespace {

constexpr engine::Color kGround{0.96f, 0.87f, 0.55f, 1.0f};
constexpr engine::Color kSparkColor{1.0f, 0.84f, 0.25f, 1.0f};
// Above the higher of two neighbouring tiles (their tops differ by a few tenths), so the disc shows on
// both halves.
constexpr float kGroundLift = 0.5f;
// Slightly higher than the disc, so that the two surfaces do not coincide.
constexpr float kRimLift = 0.55f;
constexpr float kRimWidth = 0.12f;  // share of the radius

// The floating price: canvas units, world units per canvas unit, height over the zone.
constexpr engine::Vector2 kLabelSize{150.0f, 56.0f};
// Makes the label 150 * 0.05 = 7.5 wide and 56 * 0.05 = 2.8 high in the world.
constexpr float kLabelUnits = 0.05f;
constexpr float kLabelLift = 5.0f;
constexpr float kLabelFontSize = 34.0f;
constexpr float kIconSize = 40.0f;

// Golden sparks thrown up where the hero paid, as the tile rises behind them.
engine::render::ParticleBurst::Settings UnlockBurst() {
    engine::render::ParticleBurst::Settings burst;
    burst.count = 24;
    burst.startColor = kSparkColor;
    // Same colour with alpha 0, so the sparks fade out without changing hue.
    burst.endColor = {kSparkColor.r, kSparkColor.g, kSparkColor.b, 0.0f};
    burst.minSpeed = 6.0f;
    burst.maxSpeed = 14.0f;
    burst.spreadDegrees = 50.0f;
    burst.gravity = 18.0f;
    burst.minLifetime = 0.5f;
    burst.maxLifetime = 0.9f;
    burst.startSize = 0.7f;
    burst.endSize = 0.15f;
    return burst;
}

ZoneGround Ground(float radius) {
    ZoneGround ground;
    ground.radius = radius;
    ground.color = kGround;
    ground.groundLift = kGroundLift;
    ground.rimLift = kRimLift;
    ground.rimWidth = kRimWidth;
    ground.segments = 32;
    return ground;
}

// The price over the zone: the owed amount (or the tile progress) beside the coin (or tile) icon.
void AddPriceLabel(engine::SceneObject& offer, TileUnlockInteractionTrigger& zone) {
    using namespace InterfaceParts;
    engine::ui::Canvas& canvas =
        engine::ui::CreateWorldCanvas(offer.GetWorld(), "Price", offer, kLabelSize, kLabelUnits);
    canvas.SetWorldOffset({0.0f, kLabelLift, 0.0f});
    engine::SceneObject& sign = canvas.GetObject();
    Panel(sign, "Board", {{0.5f, 0.5f}, kLabelSize, {}}, kPanelColor).SetRaycastTarget(false);
    // Both icons share this box, as UpdateCost shows one and hides the other.
    const Box icon{{0.0f, 0.5f}, {kIconSize, kIconSize}, {8.0f, 0.0f}};
    engine::ui::Image& coin = Icon(
        sign, "Coin", zone.unlockCost.currencyData ? zone.unlockCost.currencyData->Icon() : "money", icon);
    engine::ui::Image& tile =
        Icon(sign, "Tile", zone.tileCurrency ? zone.tileCurrency->Icon() : "tile", icon);
    // The width is what the icon leaves: 150 - 40 - 16 = 94, with 8 kept free at either end. The
    // text starts empty and is filled by the zone's UpdateCost.
    engine::ui::Text& text = Label(
        sign, "Amount", "", {{1.0f, 0.5f}, {kLabelSize.x - kIconSize - 16.0f, kLabelSize.y}, {-8.0f, 0.0f}},
        kLabelFontSize);
    zone.SetCoinIcon(&coin.GetObject());
    zone.SetTileIcon(&tile.GetObject());
    zone.SetCostLabel(&text);
}

// Finds the zone's currencies in the economy; a missing one is logged and left out (a price without a
// currency is never paid, a missing tile count counts 0).
void LinkCurrencies(TileUnlockInteractionTrigger& zone, const engine::SceneObject& economy,
                    const TileUnlockZonePrefab& prefab) {
    const auto find = [&](const std::string& id) -> IdleFramework::CurrencyController* {
        IdleFramework::CurrencyController* currency =
            IdleFramework::EconomyBuilder::FindCurrency(economy, id);
        if (currency == nullptr) {
            // The message names the tile through the zone's parent, so the zone must sit under
            // another object, as Build places it.
            engine::Log::Warning("[TileUnlockZone] no currency '" + id + "' in the economy; the zone of '" +
                                 zone.GetObject().GetParent()->GetName() + "' does without it");
        }
        return currency;
    };
    if (IdleFramework::CurrencyController* price = find(prefab.currency))
        zone.unlockCost.currencyData = price->GetCurrencyData();
    if (IdleFramework::CurrencyController* count = find(prefab.tileCurrency))
        zone.tileCurrency = count->GetCurrencyData();
}

}  // namespace

TileUnlockZonePrefab TileUnlockZonePrefab::Read(LevelNode& unlock) {
    // The optional settings below pass the new zone's own values as defaults, so a default is
    // changed in the struct and not here.
    TileUnlockZonePrefab zone;
    zone.economy = unlock.RequireReference("economy", IdleFramework::EconomyBuilder::kIdSpace);
    zone.price = RequireNotNegative(unlock, "price");
    zone.currency = unlock.OptionalString("currency", zone.currency);
    zone.tileCurrency = unlock.OptionalString("tileCurrency", zone.tileCurrency);
    zone.tilesRequired = ReadNotNegative(unlock, "tilesRequired", 0.0f);
    const std::string side = unlock.RequireChoice("side", {"north", "east", "south", "west"});
    // Falls back to north if the name gives no direction, so the side has a usable value either
    // way.
    zone.side = DirectionNamed(side).value_or(Direction::N);
    zone.xp = ReadNotNegative(unlock, "xp", zone.xp);
    zone.radius = ReadPositive(unlock, "radius", zone.radius);
    zone.minSpend = ReadPositive(unlock, "minSpend", zone.minSpend);
    zone.maxSpend = ReadPositive(unlock, "maxSpend", zone.maxSpend);
    zone.maxTimeout = ReadPositive(unlock, "maxTimeout", zone.maxTimeout);
    zone.minTimeout = ReadNotNegative(unlock, "minTimeout", zone.minTimeout);
    zone.timeoutSmoothing = ReadPositive(unlock, "timeoutSmoothing", zone.timeoutSmoothing);
    // Compared after both are read, so defaults count too: an entry that sets only minSpend is
    // reported if it exceeds the default maxSpend.
    if (zone.minSpend > zone.maxSpend)
        unlock.Error("minSpend", "must not be above maxSpend");
    if (zone.minTimeout > zone.maxTimeout)
        unlock.Error("minTimeout", "must not be above maxTimeout");
    return zone;
}

TileUnlockInteractionTrigger& TileUnlockZonePrefab::Build(TileController& tile, float size,
                                                          engine::SceneObject& content,
                                                          LevelBuildContext& context) const {
    // A child of the tile's object and not of the content, which is hidden while the tile is
    // locked, just when the zone has to work.
    engine::SceneObject& object = context.CreateChild("Unlock Zone", tile.GetObject());
    // On the middle of the chosen edge: at size 10 it lies 5 from the tile's centre, so half of
    // the disc reaches onto the neighbour, where the hero can step on it before this tile is open.
    object.GetTransform().SetLocalPosition(UnitVector(side) * (size * 0.5f));
    auto& volume = object.AddComponent<engine::physics::SphereVolume>();
    volume.SetRadius(radius);

    auto& zone = object.AddComponent<TileUnlockInteractionTrigger>();
    zone.minSpend = minSpend;
    zone.maxSpend = maxSpend;
    zone.maxTimeout = maxTimeout;
    zone.minTimeout = minTimeout;
    zone.timeoutSmoothing = timeoutSmoothing;
    zone.tilesRequiredToUnlock = tilesRequired;
    zone.unlockCost.amount = price;
    zone.unlockXp = xp;
    zone.SetTileContainer(&content);

    engine::SceneObject& offer = context.CreateChild("Offer", object);
    // Starts hidden, and the zone's UpdateState shows it when an open neighbour is found. The zone
    // component sits on the parent object, so hiding the offer does not stop it.
    offer.SetActive(false);
    Ground(radius).AddTo(offer, context, &volume);
    zone.SetCostContainer(&offer);

    // The burst is a template: the zone copies it at the unlock and switches the copy on.
    zone.SetUnlockFx(&AddBurstTemplate(object, "Unlock Effect", UnlockBurst(), context));

    auto& trigger = object.AddComponent<InteractionTrigger>();
    trigger.SetController(&zone);

    const engine::Handle<TileUnlockInteractionTrigger> handle(zone);
    const engine::Handle<engine::SceneObject> offerHandle(offer);
    // The settings are captured by value because this prefab may be gone when the link runs. The
    // zone and its offer are held by handles, and the link does nothing if either no longer
    // exists.
    context.Link(economy, [handle, offerHandle, prefab = *this](engine::SceneObject& root) {
        TileUnlockInteractionTrigger* linked = handle.Get();
        engine::SceneObject* offer = offerHandle.Get();
        if (linked == nullptr || offer == nullptr)
            return;
        // The currencies come first, because the label takes its icons from them and would
        // otherwise use the fallback names.
        LinkCurrencies(*linked, root, prefab);
        AddPriceLabel(*offer, *linked);
    });
    return zone;
}

}  // namespace crownfield
