#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CameraPose.h"

namespace engine {
class World;
}

namespace engine::render {

// A pose the main camera can take. Fixed, it is its own object's position and rotation; following, it
// stands at the target's position plus an offset (keeping its own rotation, or looking at the target).
// Among the enabled virtual cameras the highest priority wins, and among equals the one activated
// (enabled) most recently; disabling it hands the camera back to the one before. The CameraRig on the
// main camera blends between them.
class VirtualCamera : public Component {
public:
    static VirtualCamera* Live(const World& world);

    void Follow(SceneObject* target, const Vector3& offset);
    void StopFollowing() { target_.Reset(); }
    SceneObject* GetFollowTarget() const { return target_.Get(); }
    const Vector3& GetFollowOffset() const { return offset_; }
    void SetLookAtTarget(bool lookAt) { lookAtTarget_ = lookAt; }

    int GetPriority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    float GetFieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    // Seconds of real time the rig takes to blend to this camera when it goes live.
    float GetBlendDuration() const { return blendDuration_; }
    void SetBlendDuration(float seconds) { blendDuration_ = seconds; }

    CameraPose GetPose() const;
    uint64_t GetActivationOrder() const { return activationOrder_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<SceneObject> target_;
    Vector3 offset_{0.0f, 14.0f, -10.0f};
    bool lookAtTarget_ = false;
    int priority_ = 0;
    float fieldOfView_ = 50.0f;
    float blendDuration_ = 0.8f;
    uint64_t activationOrder_ = 0;
};

}  // namespace engine::render
