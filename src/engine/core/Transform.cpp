/*
 * Converts between local and world space and rebuilds the cached world pose. A setter of a world
 * value turns it into a local one through the parent, then marks the subtree stale; the next read
 * works the pose out again from the parent's. The local values are the source, and the world pose
 * is derived from them.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace engine {

namespace {

Vector3 DivideSafely(const Vector3& value, const Vector3& scale) {
    // An axis with scale 0 has no inverse, so it yields 0 instead of infinity or NaN.
    auto divide = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {divide(value.x, scale.x), divide(value.y, scale.y), divide(value.z, scale.z)};
}

}  // namespace

Transform* Transform::GetParent() const {
    SceneObject* parent = owner_->GetParent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::RefreshWorldPose() const {
    const Transform* parent = GetParent();
    if (parent == nullptr) {
        worldPose_ = {localPosition_, localRotation_, localScale_};
    } else {
        const Pose& above = parent->WorldPose();
        // With the parent at x = 10, unrotated and scaled by 2, a local x of 3 becomes 10 + 2 * 3
        // = 16.
        worldPose_.position = above.position + above.rotation * Vector3::Scale(above.scale, localPosition_);
        worldPose_.rotation = above.rotation * localRotation_;
        worldPose_.scale = Vector3::Scale(above.scale, localScale_);
    }
    worldStale_ = false;
}

void Transform::MarkSubtreeStale() {
    worldStale_ = true;
    for (SceneObject* child : owner_->GetChildren())
        child->GetTransform().MarkWorldChanged();
}

void Transform::SetPosition(const Vector3& position) {
    const Transform* parent = GetParent();
    // Back through that same parent, a world x of 16 gives (16 - 10) / 2 = 3.
    localPosition_ = parent != nullptr ? parent->InverseTransformPoint(position) : position;
    MarkWorldChanged();
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Transform* parent = GetParent();
    localRotation_ = (parent != nullptr ? parent->GetRotation().Inverse() * rotation : rotation).Normalized();
    MarkWorldChanged();
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return GetPosition() + GetRotation() * Vector3::Scale(GetLossyScale(), point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return DivideSafely(GetRotation().Inverse() * (point - GetPosition()), GetLossyScale());
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return GetRotation() * Vector3::Scale(GetLossyScale(), vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return DivideSafely(GetRotation().Inverse() * vector, GetLossyScale());
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& up) {
    Vector3 direction = worldTarget - GetPosition();
    // Closer than 1e-6 (squared, 1e-12) there is no usable direction, so the rotation stays as it
    // is.
    if (direction.SqrMagnitude() < 1e-12f)
        return;
    SetRotation(Quaternion::LookRotation(direction, up));
}

}  // namespace engine
