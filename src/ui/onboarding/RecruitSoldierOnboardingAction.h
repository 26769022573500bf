#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "military/army/BarrackController.h"
#include "ui/onboarding/OnboardingAction.h"

namespace crownfield {

// The tutorial's task of soldiers to recruit at a barrack: done once `count` soldiers have come out of it.
// Its name is "Recruit Soldiers " and the watched object's name. The count left is not saved: after a restart
// the task counts from `count` again.
class RecruitSoldierOnboardingAction : public OnboardingAction {
public:
    int32_t count = 1;

    BarrackController* Controller() const { return controller_.Get(); }
    void SetController(BarrackController* controller) { controller_ = controller; }

    std::string Name() const override;
    void Execute() override;

protected:
    void OnDestroy() override { StopCounting(); }

private:
    void Count(int32_t done);
    void StopCounting();

    engine::Handle<BarrackController> controller_;
    engine::Handle<BarrackController> counted_;
    engine::ListenerId listener_ = 0;
};

}  // namespace crownfield
