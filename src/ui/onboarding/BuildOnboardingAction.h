#pragma once

#include <string>

#include "construction/BuildableController.h"
#include "engine/core/Handle.h"
#include "ui/onboarding/OnboardingAction.h"

namespace crownfield {

// The tutorial's task of a building to finish: done once it stands Ready. Its name is "Build " and the
// watched object's name.
class BuildOnboardingAction : public CheckedOnboardingAction {
public:
    BuildableController* Controller() const { return controller_.Get(); }
    void SetController(BuildableController* controller) { controller_ = controller; }

    std::string Name() const override;

protected:
    bool ConditionMet() const override;

private:
    engine::Handle<BuildableController> controller_;
};

}  // namespace crownfield
