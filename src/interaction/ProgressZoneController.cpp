#include "interaction/ProgressZoneController.h"

#include <algorithm>

namespace crownfield {

// Every redraw of the circle starts its ring's scale tween over, so only a change is handed on: once
// the zone shows the same thing frame after frame, the last tween brings the ring to its scale.
void ProgressZoneController::Update() {
    TimerInteractionController::Update();
    ProgressCircleController* circle = circle_.Get();
    if (circle == nullptr)
        return;
    const float progress = std::clamp(CurrentTimeoutPercent(), 0.0f, 1.0f);
    const bool active = IsInteracting();
    if (progress != circle->Progress() || active != circle->Active())
        circle->SetProgress(progress, active);
}

}  // namespace crownfield
