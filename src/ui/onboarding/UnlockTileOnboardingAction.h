#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "tiles/TileUnlockInteractionTrigger.h"
#include "ui/onboarding/OnboardingAction.h"

namespace crownfield {

// The tutorial's task of a tile to open: done once its unlock zone has unlocked it. Its name is "Unlock " and
// the watched object's name.
class UnlockTileOnboardingAction : public CheckedOnboardingAction {
public:
    TileUnlockInteractionTrigger* Controller() const { return controller_.Get(); }
    void SetController(TileUnlockInteractionTrigger* controller) { controller_ = controller; }

    std::string Name() const override;

protected:
    bool ConditionMet() const override;

private:
    engine::Handle<TileUnlockInteractionTrigger> controller_;
};

}  // namespace crownfield
