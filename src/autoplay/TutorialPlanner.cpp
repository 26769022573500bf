/*
 * Reads the tutorial's state from the world on each call and turns it into an intent, milestones
 * and a count. Propose acts only while the current action is a mine action with an interactable
 * zone that can be stood at. Observe compares the task index with the one it saw last, so it has
 * to be called regularly for the milestone times to be close.
 */
#include "autoplay/TutorialPlanner.h"

#include <string>

#include "autoplay/ZonePlace.h"
#include "engine/core/World.h"
#include "resources/nodes/MiningController.h"
#include "ui/onboarding/MineOnboardingAction.h"
#include "ui/onboarding/OnboardingManager.h"

namespace crownfield {

namespace {

const OnboardingManager* Tutorial(const PlayView& view) {
    return view.World().FindObjectOfType<OnboardingManager>();
}

}  // namespace

void TutorialPlanner::Propose(const PlayView& view, std::vector<Intent>& intents) {
    const OnboardingManager* tutorial = Tutorial(view);
    const auto* mine =
        tutorial != nullptr ? dynamic_cast<const MineOnboardingAction*>(tutorial->CurrentAction()) : nullptr;
    // One null test covers a world without a tutorial, no current action and an action of another
    // type, since the cast gives null for the last two.
    if (mine == nullptr || mine->Target() == nullptr)
        return;
    MiningController* zone = mine->Target()->GetComponentInChildren<MiningController>();
    if (zone == nullptr || !zone->IsInteractable())
        return;
    const std::optional<engine::Vector3> stand = view.StandingPoint(zone->GetTransform().GetPosition());
    if (!stand)
        return;
    Intent intent;
    intent.kind = IntentKind::Harvest;
    intent.cost = 0.0f;  // ahead of every other harvest
    intent.target = &zone->GetObject();
    intent.destination = *stand;
    intent.zoneCentre = zone->GetTransform().GetPosition();
    intent.zoneRadius = ZonePlace::Radius(zone->GetObject());
    intent.arrivalRadius = 0.8f;
    intent.progress = static_cast<float>(mine->count);
    intent.label = "mine for the tutorial";
    intents.push_back(std::move(intent));
}

void TutorialPlanner::Observe(const PlayView& view, MilestoneLog& milestones) {
    const OnboardingManager* tutorial = Tutorial(view);
    if (tutorial == nullptr)
        return;
    const int task = tutorial->ActionIndex();
    // The first call only records the index, as lastTask_ starts at -1. When the index goes from 1
    // to 3 between calls, the loop notes tasks 2 and 3, numbered from 1.
    if (lastTask_ >= 0 && task > lastTask_) {
        for (int done = lastTask_; done < task && done < static_cast<int>(tutorial->Actions().size()); ++done)
            milestones.Reach("tutorial task " + std::to_string(done + 1) + " done", view.GameTime());
        if (!tutorial->Active())
            milestones.Reach("tutorial over", view.GameTime());
    }
    lastTask_ = task;
}

void TutorialPlanner::Count(const PlayView& view, std::vector<PacingCount>& counts) const {
    // The index is passed on as it is, counted from 0, unlike the numbers in the milestones.
    if (const OnboardingManager* tutorial = Tutorial(view))
        counts.push_back({"tutorial task", static_cast<double>(tutorial->ActionIndex())});
}

}  // namespace crownfield
