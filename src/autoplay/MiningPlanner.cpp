/*
 * Turns each zone with a node to strike into a harvest intent whose cost is the flat distance to a
 * standing point, cut to a quarter when its currency is short, and notes when a currency first
 * rises above the amount remembered for it. Both jobs name a zone's currency through the same
 * helper. A zone without one can still be proposed, but Observe passes it over.
 */
#include "autoplay/MiningPlanner.h"

#include <vector>

#include "autoplay/ZonePlace.h"
#include "resources/nodes/MiningController.h"
#include "resources/nodes/ResourceController.h"

namespace crownfield {

namespace {

// The first ore that has a currency speaks for the whole zone; the result is empty when none has
// one.
std::string CurrencyOf(const MiningController& zone) {
    for (const ResourceController* node : zone.Ores()) {
        if (node->Currency() != nullptr)
            return node->Currency()->Id();
    }
    return {};
}

int HitsLeft(const MiningController& zone) {
    int hits = 0;
    for (const ResourceController* node : zone.Ores())
        hits += node->CurrentHits();
    return hits;
}

}  // namespace

bool MiningPlanner::Harvestable(const MiningController& zone) {
    if (!zone.IsInteractable())
        return false;
    for (const ResourceController* node : zone.Ores()) {
        if (node->IsInteractable() && node->Unlocked())
            return true;
    }
    return false;
}

void MiningPlanner::Propose(const PlayView& view, std::vector<Intent>& intents) {
    for (MiningController* zone : view.Objects<MiningController>()) {
        if (!Harvestable(*zone))
            continue;
        const std::optional<engine::Vector3> stand = view.StandingPoint(zone->GetTransform().GetPosition());
        if (!stand)
            continue;
        Intent intent;
        intent.kind = IntentKind::Harvest;
        const std::string currency = CurrencyOf(*zone);
        // What the player is saving for comes first, from a few times as far.
        const float wanted = view.Shortfall(currency) > 0.0f ? WANTED_FACTOR : 1.0f;
        // Measured to the standing point, not the zone's centre. A wanted zone 20 away costs 5 and
        // so beats an unwanted one 6 away.
        intent.cost = PlayView::FlatDistance(view.HeroPosition(), *stand) * wanted;
        intent.target = &zone->GetObject();
        intent.destination = *stand;
        intent.zoneCentre = zone->GetTransform().GetPosition();
        intent.zoneRadius = ZonePlace::Radius(zone->GetObject());
        intent.arrivalRadius = 0.8f;
        intent.progress = static_cast<float>(HitsLeft(*zone));
        intent.label = "harvest " + (currency.empty() ? std::string("nothing") : currency);
        intents.push_back(std::move(intent));
    }
}

void MiningPlanner::Observe(const PlayView& view, MilestoneLog& milestones) {
    for (const MiningController* zone : view.Objects<MiningController>()) {
        const std::string currency = CurrencyOf(*zone);
        if (currency.empty())
            continue;
        const float amount = view.Amount(currency);
        // try_emplace leaves an amount already stored alone, so the baseline stays the one first
        // seen, and the look that stores it notes nothing. With 50 stored, 50 is no harvest but 51
        // is.
        const auto [known, added] = startingAmounts_.try_emplace(currency, amount);
        if (!added && amount > known->second)
            milestones.Reach("first " + currency + " harvested", view.GameTime());
    }
}

}  // namespace crownfield
