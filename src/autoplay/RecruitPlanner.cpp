/*
 * Turns barracks into zone intents for recruiting and tells the player what to save for and where
 * not to walk. Wanted is the shared test of Propose and Wants: the first adds that the barrack can
 * recruit now, the second looks at what its price still lacks. Observe keeps the first soldier
 * counts it saw in startingCounts_, and later rounds are measured against them.
 */
#include "autoplay/RecruitPlanner.h"

#include "autoplay/Troops.h"
#include "autoplay/ZonePlace.h"
#include "military/army/BarrackController.h"

namespace crownfield {

// Adds amounts of different currencies as plain numbers, so 3 of one and 2 of another cost 5 when
// intents are compared.
float RecruitPlanner::Price(const BarrackController& barrack) {
    float price = 0.0f;
    for (const IdleFramework::Amount& part : barrack.cost)
        price += part.amount;
    return price;
}

bool RecruitPlanner::Wanted(const PlayView& view, const BarrackController& barrack) {
    return !barrack.HasMaxSoldiers() && Troops::EnemiesInSight(view);
}

void RecruitPlanner::Propose(const PlayView& view, std::vector<Intent>& intents) {
    for (BarrackController* barrack : view.Objects<BarrackController>()) {
        // CanRecruit holds the price and the maximum: standing in the zone never pays past it.
        if (!barrack->CanRecruit() || !Wanted(view, *barrack))
            continue;
        const std::optional<engine::Vector3> stand = ZonePlace::Standing(view, barrack->GetObject());
        if (!stand)
            continue;
        Intent intent;
        intent.kind = IntentKind::Advance;
        intent.cost = Price(*barrack);
        intent.target = &barrack->GetObject();
        intent.destination = *stand;
        intent.zoneCentre = barrack->GetTransform().GetPosition();
        intent.zoneRadius = ZonePlace::Radius(barrack->GetObject());
        intent.arrivalRadius = 0.6f;
        // Each recruit raises the count: a stay in which it does not rise is given up.
        intent.progress = barrack->Currency() ? barrack->Currency()->Amount() : 0.0f;
        intent.label = "recruit soldiers up to " + std::to_string(barrack->CurrentMaxSoldiers());
        intents.push_back(std::move(intent));
    }
}

void RecruitPlanner::Observe(const PlayView& view, MilestoneLog& milestones) {
    for (const BarrackController* barrack : view.Objects<BarrackController>()) {
        const auto& currency = barrack->Currency();
        if (!currency)
            continue;
        const float count = currency->Amount();
        // The first sight of a currency stores its count and adds nothing; later calls leave that
        // value alone. With 2 soldiers at first, a count of 3 is the first recruit. Barracks with
        // the same currency share one starting count.
        const auto [known, added] = startingCounts_.try_emplace(currency->Id(), count);
        if (!added && count > known->second)
            milestones.Reach("first soldier recruited", view.GameTime());
        // A barrack whose maximum is zero is not noted as full.
        if (barrack->CurrentMaxSoldiers() > 0 && barrack->HasMaxSoldiers())
            milestones.Reach("barrack full", view.GameTime());
    }
}

void RecruitPlanner::Wants(const PlayView& view,
                           std::map<std::string, float, std::less<>>& shortfalls) const {
    for (const BarrackController* barrack : view.Objects<BarrackController>()) {
        if (!Wanted(view, *barrack))
            continue;
        // A currency named twice in the price is wanted for both parts together.
        std::map<std::string, float, std::less<>> price;
        for (const IdleFramework::Amount& part : barrack->cost) {
            if (part.currencyData)
                price[part.currencyData->Id()] += part.amount;
        }
        for (const auto& [currency, amount] : price) {
            // A price of 10 with 4 held lacks 6. Each barrack is set against the whole amount
            // held, and what they lack adds up per currency with what is already in the map.
            const float lacking = amount - view.Amount(currency);
            if (lacking > 0.0f)
                shortfalls[currency] += lacking;
        }
    }
}

void RecruitPlanner::KeepOut(const PlayView& view, std::vector<Obstacles::Circle>& places) const {
    // Wanted is not asked here: a barrack that can recruit is walked around even with no enemy in
    // sight.
    for (const BarrackController* barrack : view.Objects<BarrackController>()) {
        if (barrack->CanRecruit())
            places.push_back({barrack->GetTransform().GetPosition(), ZonePlace::Radius(barrack->GetObject()),
                              &barrack->GetObject()});
    }
}

}  // namespace crownfield
