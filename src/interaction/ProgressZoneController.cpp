#include "interaction/ProgressZoneController.h"

#include <algorithm>

namespace crownfield {

void ProgressZoneController::Update() {
    TimerInteractionController::Update();
    if (ProgressCircleController* circle = circle_.Get())
        circle->SetProgress(std::clamp(CurrentTimeoutPercent(), 0.0f, 1.0f), IsInteracting());
}

}  // namespace crownfield
