/*
 * Proposes a kingdom's flag zone once its defenders are gone and lists it as a place to avoid
 * until then. ZoneInPlay and Defenders decide both cases, so a zone in play is either proposed or
 * kept out of, never both at once. Remaining, Count and Observe read the captured state of all
 * kingdoms, inactive ones included.
 */
#include "autoplay/FlagPlanner.h"

#include <optional>

#include "autoplay/Troops.h"
#include "autoplay/ZonePlace.h"
#include "military/conquest/FlagCaptureController.h"
#include "military/conquest/KingdomController.h"

namespace crownfield {

namespace {

// The capture zone of the kingdom's flag while it is in play (its land open, the flag not taken).
FlagCaptureController* ZoneInPlay(const KingdomController& kingdom) {
    const FlagController* flag = kingdom.Flag();
    // A captured kingdom yields no zone, which ends both the proposal and the detour around its
    // flag.
    if (flag == nullptr || kingdom.Captured())
        return nullptr;
    auto* zone = flag->GetObject().GetComponentInChildren<FlagCaptureController>();
    return zone != nullptr && zone->IsActiveAndEnabled() ? zone : nullptr;
}

}  // namespace

// Sums the living enemies over all formations, skipping empty entries. Formations with 3 and 0
// left give 3, so KeepOut lists the flag; once both are at 0, Propose offers it instead.
int FlagPlanner::Defenders(const KingdomController& kingdom) {
    int defenders = 0;
    for (const auto& formation : kingdom.Formations())
        if (formation)
            defenders += static_cast<int>(Troops::Enemies(*formation).size());
    return defenders;
}

void FlagPlanner::Propose(const PlayView& view, std::vector<Intent>& intents) {
    for (KingdomController* kingdom : view.Objects<KingdomController>()) {
        FlagCaptureController* zone = ZoneInPlay(*kingdom);
        if (zone == nullptr || Defenders(*kingdom) > 0)
            continue;
        const std::optional<engine::Vector3> stand = ZonePlace::Standing(view, zone->GetObject());
        if (!stand)
            continue;
        Intent intent;
        intent.kind = IntentKind::Advance;
        // The lowest cost wins among advances, so an open flag goes ahead of any site or other
        // advance with a price above zero.
        intent.cost = 0.0f;  // a capture costs no money
        intent.target = &zone->GetObject();
        intent.destination = *stand;
        intent.zoneCentre = zone->GetTransform().GetPosition();
        intent.zoneRadius = ZonePlace::Radius(zone->GetObject());
        intent.arrivalRadius = 0.6f;
        // The timer changes while the capture runs, which keeps the stay from being given up as
        // fruitless.
        intent.progress = zone->Timer();
        intent.label = "take the flag of " + kingdom->id;
        intents.push_back(std::move(intent));
    }
}

int FlagPlanner::Remaining(const PlayView& view) const {
    int remaining = 0;
    for (const KingdomController* kingdom : view.World().FindObjectsOfType<KingdomController>(true))
        remaining += kingdom->Captured() ? 0 : 1;
    return remaining;
}

void FlagPlanner::Observe(const PlayView& view, MilestoneLog& milestones) {
    for (const KingdomController* kingdom : view.World().FindObjectsOfType<KingdomController>(true)) {
        // Called again for as long as the kingdom stays captured; the log keeps only the first
        // time for each name.
        if (kingdom->Captured())
            milestones.Reach(kingdom->id + " captured", view.GameTime());
    }
}

void FlagPlanner::KeepOut(const PlayView& view, std::vector<Obstacles::Circle>& places) const {
    for (const KingdomController* kingdom : view.Objects<KingdomController>()) {
        const FlagCaptureController* zone = ZoneInPlay(*kingdom);
        // The exact opposite of the condition in Propose. Changing one without the other would
        // leave a zone that is both sought and avoided, or neither.
        if (zone != nullptr && Defenders(*kingdom) > 0)
            places.push_back({zone->GetTransform().GetPosition(), ZonePlace::Radius(zone->GetObject()),
                              &zone->GetObject()});
    }
}

void FlagPlanner::Count(const PlayView& view, std::vector<PacingCount>& counts) const {
    int captured = 0;
    for (const KingdomController* kingdom : view.World().FindObjectsOfType<KingdomController>(true))
        captured += kingdom->Captured() ? 1 : 0;
    counts.push_back({"captured kingdoms", static_cast<double>(captured)});
}

}  // namespace crownfield
