/*
 * Turns unlock zones into Advance intents, priced at what is still owed, and reports how far the
 * land has been opened. LockedZones feeds both Remaining and Observe, which compares the count
 * with the one from its first call. Propose and KeepOut both start from zones on offer but ask for
 * different amounts of money.
 */
#include "autoplay/TileUnlockPlanner.h"

#include "autoplay/ZonePlace.h"
#include "tiles/TileController.h"
#include "tiles/TileUnlockInteractionTrigger.h"

namespace crownfield {

namespace {

int LockedZones(const PlayView& view) {
    int locked = 0;
    // Zones without a tile are not counted, so they cannot hold back the last milestone.
    for (const TileUnlockInteractionTrigger* zone : view.Objects<TileUnlockInteractionTrigger>())
        locked += zone->Tile() != nullptr && !zone->Tile()->Unlocked() ? 1 : 0;
    return locked;
}

}  // namespace

// A zone without a currency is never affordable. Holding exactly what is owed is enough.
bool TileUnlockPlanner::Affordable(const PlayView& view, const TileUnlockInteractionTrigger& zone) {
    const auto& currency = zone.unlockCost.currencyData;
    return currency != nullptr && view.Amount(currency->Id()) >= zone.Owed();
}

void TileUnlockPlanner::Propose(const PlayView& view, std::vector<Intent>& intents) {
    for (TileUnlockInteractionTrigger* zone : view.Objects<TileUnlockInteractionTrigger>()) {
        const TileController* tile = zone->Tile();
        if (tile == nullptr || tile->Unlocked() || !zone->Offered() || !zone->HasEnoughTiles() ||
            !Affordable(view, *zone))
            continue;
        const std::optional<engine::Vector3> stand = ZonePlace::Standing(view, zone->GetObject());
        if (!stand)
            continue;
        Intent intent;
        intent.kind = IntentKind::Advance;
        intent.cost = zone->Owed();
        intent.target = &zone->GetObject();
        intent.destination = *stand;
        intent.zoneCentre = zone->GetTransform().GetPosition();
        intent.zoneRadius = ZonePlace::Radius(zone->GetObject());
        intent.arrivalRadius = 0.6f;
        // What is owed is both cost and progress; it falls as the price is paid.
        intent.progress = zone->Owed();
        intent.label = "unlock tile " + tile->GetId();
        intents.push_back(std::move(intent));
    }
}

int TileUnlockPlanner::Remaining(const PlayView& view) const {
    return LockedZones(view);
}

void TileUnlockPlanner::Observe(const PlayView& view, MilestoneLog& milestones) {
    const int locked = LockedZones(view);
    // A negative value means nothing was counted yet. Starting from 5 locked zones, 4 notes the
    // first unlock and 0 notes the last.
    if (startingLocked_ < 0)
        startingLocked_ = locked;
    if (locked < startingLocked_)
        milestones.Reach("first tile unlocked", view.GameTime());
    // A run that began with no locked zone has unlocked nothing, so it does not reach this
    // milestone.
    if (startingLocked_ > 0 && locked == 0)
        milestones.Reach("every tile unlocked", view.GameTime());
}

void TileUnlockPlanner::KeepOut(const PlayView& view, std::vector<Obstacles::Circle>& places) const {
    for (const TileUnlockInteractionTrigger* zone : view.Objects<TileUnlockInteractionTrigger>()) {
        const auto& currency = zone->unlockCost.currencyData;
        // One unit of money is enough to keep out, not the whole price: with 3 held and 50 owed,
        // the zone is walked around though Propose passes it over.
        if (zone->Tile() == nullptr || zone->Tile()->Unlocked() || !zone->Offered() ||
            !zone->HasEnoughTiles() || currency == nullptr || view.Amount(currency->Id()) < 1.0f)
            continue;
        places.push_back(
            {zone->GetTransform().GetPosition(), ZonePlace::Radius(zone->GetObject()), &zone->GetObject()});
    }
}

void TileUnlockPlanner::Count(const PlayView& view, std::vector<PacingCount>& counts) const {
    int open = 0;
    // Counts open tiles whether or not they have an unlock zone, unlike Remaining.
    for (const TileController* tile : view.Objects<TileController>())
        open += tile->IsOpen() ? 1 : 0;
    counts.push_back({"tiles", static_cast<double>(open)});
}

}  // namespace crownfield
