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

// Zones redraw every frame while they run; a tween restarted each frame would never get anywhere, so a
// running tween towards the same scale is left to finish.
void ProgressCircleController::ScaleRingTo(engine::SceneObject& ring, float scale) {
    if (scaleTween_.IsActive() && scaleTarget_ == scale)
        return;
    scaleTween_.Kill();
    scaleTarget_ = scale;
    scaleTween_ = engine::Scale(ring.GetTransform(), scale, SCALE_SECONDS);
}

}  // namespace crownfield
