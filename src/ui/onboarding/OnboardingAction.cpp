/*
 * Tests a task's condition at Execute and on each Poll until it holds, then reports the task done.
 */
#include "ui/onboarding/OnboardingAction.h"

namespace crownfield {

void CheckedOnboardingAction::Execute() {
    OnboardingAction::Execute();
    check = true;
    Test();
}

void CheckedOnboardingAction::Poll() {
    if (check)
        Test();
}

void CheckedOnboardingAction::Test() {
    if (!ConditionMet())
        return;
    // Cleared before the event, so later polls don't raise it again.
    check = false;
    ActionDone();
}

}  // namespace crownfield
