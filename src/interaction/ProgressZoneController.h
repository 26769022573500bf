#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "interaction/ProgressCircleController.h"
#include "interaction/TimerInteractionController.h"

namespace crownfield {

// A timed zone whose steps only count, and whose progress circle shows how far its steps have sped up
// while the hero stands in it. It stands in the level where a paying zone will go.
class ProgressZoneController : public TimerInteractionController {
public:
    int32_t StepCount() const { return stepCount_; }

    ProgressCircleController* Circle() const { return circle_.Get(); }
    void SetCircle(ProgressCircleController* circle) { circle_ = circle; }

protected:
    void Update() override;
    void OnStepInteraction() override { ++stepCount_; }

private:
    engine::Handle<ProgressCircleController> circle_;
    int32_t stepCount_ = 0;
};

}  // namespace crownfield
