#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine::render {

// Keeps its object (the main camera) at a fixed offset from a target, tilted down to look at it, easing
// after the target on real time. The default offset gives the game's tilted top-down view.
class CameraFollow : public Component {
public:
    static constexpr int kExecutionOrder = 900;  // before the CameraRig

    void SetTarget(SceneObject* target) { target_ = Handle<SceneObject>(target); }
    SceneObject* GetTarget() const { return target_.Get(); }
    const Vector3& GetOffset() const { return offset_; }
    void SetOffset(const Vector3& offset) { offset_ = offset; }
    // Seconds to close most of the gap to the target; 0 sticks to it.
    float GetSmoothTime() const { return smoothTime_; }
    void SetSmoothTime(float seconds) { smoothTime_ = seconds; }

    // Jumps to the target at once (after loading or a teleport).
    void SnapToTarget();

    int ExecutionOrder() const override { return kExecutionOrder; }

protected:
    void Start() override { SnapToTarget(); }
    void LateUpdate() override;

private:
    void Place(const Vector3& position);

    Handle<SceneObject> target_;
    Vector3 offset_{0.0f, 14.0f, -10.0f};
    float smoothTime_ = 0.2f;
};

}  // namespace engine::render
