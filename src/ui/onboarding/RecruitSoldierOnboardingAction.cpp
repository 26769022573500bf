/*
 * Counts a barrack's spawn events down from `count` and ends the task at zero; the subscription
 * made in Execute lasts until then or until destruction.
 */
#include "ui/onboarding/RecruitSoldierOnboardingAction.h"

namespace crownfield {

std::string RecruitSoldierOnboardingAction::Name() const {
    const BarrackController* controller = controller_.Get();
    return "Recruit Soldiers " + (controller != nullptr ? controller->GetObject().GetName() : std::string());
}

void RecruitSoldierOnboardingAction::Execute() {
    OnboardingAction::Execute();
    BarrackController* barrack = controller_.Get();
    // A nonzero id means it is already listening; a second listener would count each soldier
    // twice.
    if (barrack == nullptr || listener_ != 0)
        return;
    // Remembered apart from controller_, so StopCounting unsubscribes from this barrack even after
    // SetController.
    counted_ = barrack;
    listener_ = barrack->onSpawnSoldier.AddListener(GetLifetime(), [this] { Count(1); });
}

void RecruitSoldierOnboardingAction::Count(int32_t done) {
    count -= done;
    if (count > 0)
        return;
    StopCounting();
    ActionDone();
}

void RecruitSoldierOnboardingAction::StopCounting() {
    if (BarrackController* barrack = counted_.Get())
        barrack->onSpawnSoldier.RemoveListener(listener_);
    listener_ = 0;
    counted_.Reset();
}

}  // namespace crownfield
