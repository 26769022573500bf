/*
 * Watches one kingdom and is done when its controller reports it captured; the base class decides
 * when to test, this class supplies the test, the label and the flag as target.
 */
#include "ui/onboarding/CaptureKingdomOnboardingAction.h"

namespace crownfield {

std::string CaptureKingdomOnboardingAction::Name() const {
    const KingdomController* controller = controller_.Get();
    return "Capture " + (controller != nullptr ? controller->GetObject().GetName() : std::string());
}

void CaptureKingdomOnboardingAction::Execute() {
    // The target is set before the base call, which may finish the task at once. A kingdom without
    // a flag keeps the target set earlier.
    if (const KingdomController* kingdom = controller_.Get())
        if (FlagController* flag = kingdom->Flag())
            SetTarget(&flag->GetObject());
    CheckedOnboardingAction::Execute();
}

bool CaptureKingdomOnboardingAction::ConditionMet() const {
    const KingdomController* controller = controller_.Get();
    return controller != nullptr && controller->Captured();
}

}  // namespace crownfield
