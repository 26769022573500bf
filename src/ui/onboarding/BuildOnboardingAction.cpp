/*
 * Reads the name and the condition from the watched building at each call, so no progress is
 * stored here.
 */
#include "ui/onboarding/BuildOnboardingAction.h"

namespace crownfield {

std::string BuildOnboardingAction::Name() const {
    const BuildableController* controller = controller_.Get();
    return "Build " + (controller != nullptr ? controller->GetObject().GetName() : std::string());
}

bool BuildOnboardingAction::ConditionMet() const {
    const BuildableController* controller = controller_.Get();
    // Without a controller the task stays undone.
    return controller != nullptr && controller->CurrentState() == BuildableController::State::Ready;
}

}  // namespace crownfield
