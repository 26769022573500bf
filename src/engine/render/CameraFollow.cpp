/*
 * Each late update moves the object part of the way towards the target plus the offset; without a
 * target it stays put.
 */
#include "engine/render/CameraFollow.h"

#include <cmath>

#include "engine/time/Time.h"

namespace engine::render {

void CameraFollow::SnapToTarget() {
    if (SceneObject* target = target_.Get())
        Place(target->GetTransform().GetPosition() + offset_);
}

void CameraFollow::LateUpdate() {
    SceneObject* target = target_.Get();
    if (target == nullptr)
        return;
    Vector3 desired = target->GetTransform().GetPosition() + offset_;
    float dt = Time::UnscaledDeltaTime();
    // The easing does not depend on frame rate: over smoothTime_ seconds it closes 1 - e^-3, about
    // 95%, of the gap to a still target.
    float follow = smoothTime_ > 0.0f ? 1.0f - std::exp(-3.0f * dt / smoothTime_) : 1.0f;
    Place(Vector3::Lerp(GetTransform().GetPosition(), desired, follow));
}

void CameraFollow::Place(const Vector3& position) {
    Transform& transform = GetTransform();
    transform.SetPosition(position);
    // A zero offset has no direction to look along, so the rotation is kept.
    if (offset_.SqrMagnitude() > 1e-8f)
        transform.SetRotation(Quaternion::LookRotation(-offset_));
}

}  // namespace engine::render
