#include "interaction/ProgressCircleController.h"

#include <algorithm>

#include "engine/tween/TransformTweens.h"

namespace crownfield {

void ProgressCircleController::SetProgress(float progress) {
    progress_ = progress;
    SetDirty();
}

void ProgressCircleController::SetActive(bool active) {
    active_ = active;
    SetDirty();
}

void ProgressCircleController::SetProgress(float progress, bool active) {
    progress_ = progress;
    active_ = active;
    SetDirty();
}

void ProgressCircleController::Awake() {
    isDirty_ = false;
    Redraw();
}

void ProgressCircleController::Update() {
    if (!isDirty_)
        return;
    isDirty_ = false;
    Redraw();
}

void ProgressCircleController::Redraw() {
    const float shown = engine::EvaluateEase(easeType, progress_);
    if (ProgressDisc* fill = fill_.Get())
        fill->SetEndAngle(std::clamp(360.0f - shown * 360.0f, 0.0f, MAX_END_ANGLE));
    if (engine::SceneObject* ring = ring_.Get())
        ScaleRingTo(*ring, active_ ? 1.0f : 0.0f);
}

// Every redraw starts a new tween from where the ring is. Zones redraw every frame while they run, so
// the tween starts at once and moves in the frame it was made; otherwise each one would be replaced
// before its first step took any time and the ring would never move.
void ProgressCircleController::ScaleRingTo(engine::SceneObject& ring, float scale) {
    scaleTween_.Kill();
    scaleTween_ = engine::Scale(ring.GetTransform(), scale, SCALE_SECONDS).StartNow();
}

}  // namespace crownfield
