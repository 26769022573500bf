#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object, local to its parent. World values follow the parent
// chain (scale is treated per axis, which is exact for the uniform scales the game uses).
//
// The world values are worked out on the first read after a change and kept until the next one: a new
// local value, or a new parent, marks the object and everything below it, so a read costs the same at any
// depth and gives exactly what walking the chain would. Main thread only, like the rest of the hierarchy.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    SceneObject& GetOwner() const { return *owner_; }
    Transform* GetParent() const;

    const Vector3& GetLocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position) {
        localPosition_ = position;
        MarkWorldChanged();
    }
    const Quaternion& GetLocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation) {
        localRotation_ = rotation.Normalized();
        MarkWorldChanged();
    }
    const Vector3& GetLocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale) {
        localScale_ = scale;
        MarkWorldChanged();
    }
    Vector3 GetLocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        localRotation_ = Quaternion::Euler(degrees);
        MarkWorldChanged();
    }

    Vector3 GetPosition() const { return WorldPose().position; }
    void SetPosition(const Vector3& position);
    Quaternion GetRotation() const { return WorldPose().rotation; }
    void SetRotation(const Quaternion& rotation);
    Vector3 GetLossyScale() const { return WorldPose().scale; }
    Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }

    Vector3 Forward() const { return GetRotation() * Vector3::Forward(); }
    Vector3 Right() const { return GetRotation() * Vector3::Right(); }
    Vector3 Up() const { return GetRotation() * Vector3::Up(); }

    // Local point to world point, and back.
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    // Directions ignore position and scale.
    Vector3 TransformDirection(const Vector3& direction) const { return GetRotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const {
        return GetRotation().Inverse() * direction;
    }
    // Vectors ignore position but follow scale.
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& worldOffset) { SetPosition(GetPosition() + worldOffset); }
    void Rotate(const Vector3& localEulerDegrees) {
        SetLocalRotation(localRotation_ * Quaternion::Euler(localEulerDegrees));
    }
    void LookAt(const Vector3& worldTarget, const Vector3& up = Vector3::Up());

private:
    friend class SceneObject;
    friend class World;

    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };

    const Pose& WorldPose() const {
        if (worldStale_)
            RefreshWorldPose();
        return worldPose_;
    }
    void RefreshWorldPose() const;
    // After a change of the local values or of the parent. Below a stale transform every transform is
    // stale already (a read refreshes the parents first), so the walk stops at the first stale one.
    void MarkWorldChanged() {
        if (!worldStale_)
            MarkSubtreeStale();
    }
    void MarkSubtreeStale();

    SceneObject* owner_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_ = Vector3::One();
    mutable Pose worldPose_;
    mutable bool worldStale_ = true;
};

}  // namespace engine
