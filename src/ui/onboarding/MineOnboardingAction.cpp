/*
 * Counts down the hits reported by a resource's hit event and finishes the task when none are
 * left.
 */
#include "ui/onboarding/MineOnboardingAction.h"

namespace crownfield {

std::string MineOnboardingAction::Name() const {
    const ResourceController* controller = controller_.Get();
    return "Mine " + (controller != nullptr ? controller->GetObject().GetName() : std::string());
}

void MineOnboardingAction::Execute() {
    OnboardingAction::Execute();
    ResourceController* resource = controller_.Get();
    // A listener id other than 0 means counting is under way, so a second Execute does not count
    // each hit twice.
    if (resource == nullptr || listener_ != 0)
        return;
    // Remembered apart from controller_, so the listener is removed from the resource it was added
    // to even if SetController is called meanwhile.
    counted_ = resource;
    listener_ = resource->onHit.AddListener(
        GetLifetime(), [this](ResourceController&, const ResourceHitEventArgs& hit) { Count(hit.hits); });
}

void MineOnboardingAction::Count(int32_t done) {
    // An event may carry more hits than are left: with 3 left, two events of 2 give 1 and then -1,
    // which ends the task.
    count -= done;
    if (count > 0)
        return;
    // Unsubscribed before the event is raised, so later hits can't finish the task again.
    StopCounting();
    ActionDone();
}

void MineOnboardingAction::StopCounting() {
    if (ResourceController* resource = counted_.Get())
        resource->onHit.RemoveListener(listener_);
    listener_ = 0;
    counted_.Reset();
}

}  // namespace crownfield
