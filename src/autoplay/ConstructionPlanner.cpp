/*
 * Offers construction sites as zones to stand in, and reports what they still cost and how many
 * are finished. Each site's outstanding costs drive everything: Propose needs all of them covered,
 * KeepOut lists sites that could take even part of them, and Wants adds up what is lacking. These
 * three look at the sites the view yields, whereas the counts and milestones search the whole
 * world, inactive sites included.
 */
#include "autoplay/ConstructionPlanner.h"

#include <string_view>

#include "autoplay/ZonePlace.h"
#include "construction/BuildController.h"

namespace crownfield {

namespace {

// The construction builder names a site's root object "Construction <id>".
constexpr std::string_view kSitePrefix = "Construction ";

// One whole unit of a single owed currency is enough, unlike Affordable, which needs every cost
// covered. A site owing 50 money and 10 wood, with 20 money and no wood in hand, is not affordable
// but would still take the money.
bool TakesAnything(const PlayView& view, const BuildController& site) {
    for (const auto& cost : site.Costs()) {
        if (cost && cost->currencyData && cost->amount > 0.0f &&
            view.Amount(cost->currencyData->Id()) >= 1.0f)
            return true;
    }
    return false;
}

}  // namespace

// Each cost is compared with the holdings on its own. An empty entry or one without a currency
// makes the site unaffordable, while an empty cost list passes.
bool ConstructionPlanner::Affordable(const PlayView& view, const BuildController& site) {
    for (const auto& cost : site.Costs()) {
        if (!cost || !cost->currencyData || view.Amount(cost->currencyData->Id()) < cost->amount)
            return false;
    }
    return true;
}

float ConstructionPlanner::Owed(const BuildController& site) {
    float owed = 0.0f;
    for (const auto& cost : site.Costs())
        owed += cost ? cost->amount : 0.0f;
    return owed;
}

std::string ConstructionPlanner::SiteName(const BuildController& site) {
    // The build controller may sit below the site's root object, so the search climbs through the
    // parents until a name carries the prefix.
    for (const engine::SceneObject* object = &site.GetObject(); object != nullptr;
         object = object->GetParent()) {
        const std::string& name = object->GetName();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "Construction house" gives "house".
        if (name.rfind(kSitePrefix, 0) == 0)
            return name.substr(kSitePrefix.size());
    }
    return "site";
}

void ConstructionPlanner::Propose(const PlayView& view, std::vector<Intent>& intents) {
    for (BuildController* site : view.Objects<BuildController>()) {
        if (!site->IsInteractable() || !Affordable(view, *site))
            continue;
        const std::optional<engine::Vector3> stand = ZonePlace::Standing(view, site->GetObject());
        if (!stand)
            continue;
        Intent intent;
        intent.kind = IntentKind::Advance;
        intent.cost = Owed(*site);
        intent.target = &site->GetObject();
        intent.destination = *stand;
        intent.zoneCentre = site->GetTransform().GetPosition();
        intent.zoneRadius = ZonePlace::Radius(site->GetObject());
        intent.arrivalRadius = 0.6f;
        // What is owed shrinks as the site is paid, which shows the player that standing here
        // still has an effect.
        intent.progress = Owed(*site);
        intent.label = "build the " + SiteName(*site);
        intents.push_back(std::move(intent));
    }
}

int ConstructionPlanner::Remaining(const PlayView& view) const {
    int remaining = 0;
    for (const BuildController* site : view.World().FindObjectsOfType<BuildController>(true))
        remaining += site->IsComplete() ? 0 : 1;
    return remaining;
}

void ConstructionPlanner::Observe(const PlayView& view, MilestoneLog& milestones) {
    // A finished site may put its zone away: inactive ones count too.
    for (const BuildController* site : view.World().FindObjectsOfType<BuildController>(true)) {
        // Runs again on every call for a finished site; Reach ignores a name it already holds, so
        // sites sharing a name give one milestone, at the time of the first.
        if (site->IsComplete())
            milestones.Reach(SiteName(*site) + " built", view.GameTime());
    }
}

void ConstructionPlanner::Count(const PlayView& view, std::vector<PacingCount>& counts) const {
    int built = 0;
    for (const BuildController* site : view.World().FindObjectsOfType<BuildController>(true))
        built += site->IsComplete() ? 1 : 0;
    counts.push_back({"buildings", static_cast<double>(built)});
}

void ConstructionPlanner::Wants(const PlayView& view,
                                std::map<std::string, float, std::less<>>& shortfalls) const {
    for (const BuildController* site : view.Objects<BuildController>()) {
        if (!site->IsInteractable())
            continue;
        for (const auto& cost : site->Costs()) {
            if (!cost || !cost->currencyData)
                continue;
            const float lacking = cost->amount - view.Amount(cost->currencyData->Id());
            // A new entry starts at zero, and an existing one is added to, so the shortfalls of
            // several sites sum up per currency. With 50 owed and 20 held, 30 is added.
            if (lacking > 0.0f)
                shortfalls[cost->currencyData->Id()] += lacking;
        }
    }
}

void ConstructionPlanner::KeepOut(const PlayView& view, std::vector<Obstacles::Circle>& places) const {
    for (const BuildController* site : view.Objects<BuildController>()) {
        if (site->IsInteractable() && TakesAnything(view, *site))
            places.push_back({site->GetTransform().GetPosition(), ZonePlace::Radius(site->GetObject()),
                              &site->GetObject()});
    }
}

}  // namespace crownfield
