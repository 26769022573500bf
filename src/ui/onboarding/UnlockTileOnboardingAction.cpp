/*
 * Names the task after its unlock trigger and takes that trigger's Unlocked() as the condition.
 */
#include "ui/onboarding/UnlockTileOnboardingAction.h"

namespace crownfield {

std::string UnlockTileOnboardingAction::Name() const {
    const TileUnlockInteractionTrigger* controller = controller_.Get();
    return "Unlock " + (controller != nullptr ? controller->GetObject().GetName() : std::string());
}

bool UnlockTileOnboardingAction::ConditionMet() const {
    const TileUnlockInteractionTrigger* controller = controller_.Get();
    // With no trigger the condition stays false, so a missing one never counts as unlocked.
    return controller != nullptr && controller->Unlocked();
}

}  // namespace crownfield
