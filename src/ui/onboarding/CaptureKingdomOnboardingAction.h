#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "military/conquest/KingdomController.h"
#include "ui/onboarding/OnboardingAction.h"

namespace crownfield {

// The tutorial's task of a kingdom to take: done once it is captured; it points at the kingdom's flag. Its
// name is "Capture " and the watched object's name.
class CaptureKingdomOnboardingAction : public CheckedOnboardingAction {
public:
    KingdomController* Controller() const { return controller_.Get(); }
    void SetController(KingdomController* controller) { controller_ = controller; }

    std::string Name() const override;
    // Points at the kingdom's flag, where it is captured, rather than at the kingdom's own object.
    void Execute() override;

protected:
    bool ConditionMet() const override;

private:
    engine::Handle<KingdomController> controller_;
};

}  // namespace crownfield
