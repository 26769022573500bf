#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "interaction/ProgressDisc.h"

namespace crownfield {

// A ring-shaped progress indicator some zones show: the fill's end angle follows the eased progress
// (360 degrees for nothing done down to 0 for all of it, kept within 0..359) and the ring scales in while
// the circle is active and out otherwise. Changes are drawn once, in the next frame.
class ProgressCircleController : public engine::Component {
public:
    static constexpr float SCALE_SECONDS = 0.3f;
    static constexpr float MAX_END_ANGLE = 359.0f;

    float Progress() const { return progress_; }
    void SetProgress(float progress);
    bool Active() const { return active_; }
    void SetActive(bool active);
    void SetProgress(float progress, bool active);
    void SetDirty() { isDirty_ = true; }
    bool IsDirty() const { return isDirty_; }

    engine::SceneObject* Ring() const { return ring_.Get(); }
    void SetRing(engine::SceneObject* ring) {
        ring_ = ring;
        SetDirty();
    }
    ProgressDisc* Fill() const { return fill_.Get(); }
    void SetFill(ProgressDisc* fill) {
        fill_ = fill;
        SetDirty();
    }

    // Per-instance setting: the curve the progress is shown through.
    engine::Ease easeType = engine::Ease::Linear;

protected:
    void Awake() override;
    void Update() override;

private:
    void Redraw();
    void ScaleRingTo(engine::SceneObject& ring, float scale);

    float progress_ = 0.0f;
    bool active_ = false;
    bool isDirty_ = false;
    engine::Handle<engine::SceneObject> ring_;
    engine::Handle<ProgressDisc> fill_;
    engine::TweenHandle scaleTween_;
};

}  // namespace crownfield
