/*
 * Builds tweens from getter and setter lambdas over a Transform and ties each one to the object
 * that owns it. Whole vectors go through TweenVector, single axes through TweenAxis, and punches
 * and shakes through getter and setter pairs made for Tween::Punch and Tween::Shake. Rotation
 * punches and shakes differ: they tween Euler offsets around a stored starting rotation. Every
 * path ends in BindToTransform.
 */
#include "engine/tween/TransformTweens.h"

#include <functional>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace {

// The lambdas hold a plain reference to the transform, which does not keep it alive. The link to
// the owner's lifetime is what stops the tween from using that reference after the object is gone,
// so a new tween here has to pass through this function.
TweenHandle BindToTransform(Transform& transform, TweenHandle tween) {
    return tween.SetLink(transform.GetOwner().GetLifetime()).SetTarget(&transform);
}

// A Vector3 property of the transform, read and written through member functions.
template <class Get, class Set>
TweenHandle TweenVector(Transform& transform, Get get, Set set, const Vector3& to, float duration) {
    // Get and Set are member function pointers, so one body serves local position, world position
    // and scale.
    return BindToTransform(
        transform,
        Tween::To([&transform, get] { return (transform.*get)(); },
                  [&transform, set](const Vector3& value) { (transform.*set)(value); }, to, duration));
}

// One axis of a Vector3 property; the other axes are read when each value is set, so tweens of different
// axes of the same property play together.
template <class Get, class Set>
TweenHandle TweenAxis(Transform& transform, Get get, Set set, float Vector3::*axis, float to,
                      float duration) {
    return BindToTransform(transform, Tween::To([&transform, get, axis] { return (transform.*get)().*axis; },
                                                [&transform, get, set, axis](float value) {
                                                    // Reading the vector afresh on each set is what lets
                                                    // axes mix: while x is tweened, a change made to y
                                                    // by another tween is read here and written back as
                                                    // it was. Keeping a vector from the start would undo
                                                    // that change on each update.
                                                    Vector3 vector = (transform.*get)();
                                                    vector.*axis = value;
                                                    (transform.*set)(vector);
                                                },
                                                to, duration));
}

// Rotation punches and shakes move Euler offsets around the rotation the tween started from.
struct RotationOffset {
    std::function<Vector3()> getter;
    std::function<void(const Vector3&)> setter;
};

// Makes a linked getter and setter: the getter must run before the setter, because it stores the
// rotation that the setter builds on.
RotationOffset LocalRotationOffset(Transform& transform) {
    // Shared, because the getter and setter are separate function objects that may outlive this
    // call. Each call makes its own, so two tweens never mix their starting rotations.
    auto start = std::make_shared<Quaternion>();
    return RotationOffset{[&transform, start] {
                              *start = transform.GetLocalRotation();
                              // The tweened value is the offset, not the rotation itself, so it
                              // starts at zero; landing back on zero at the end gives the stored
                              // rotation again.
                              return Vector3::Zero();
                          },
                          [&transform, start](const Vector3& degrees) {
                              // Built from the stored start rather than the current rotation, so
                              // offsets don't pile up from one update to the next. Quaternion
                              // products depend on order, so swapping the factors would turn the
                              // object differently.
                              transform.SetLocalRotation(*start * Quaternion::Euler(degrees));
                          }};
}

std::function<Vector3()> LocalPositionGetter(Transform& transform) {
    return [&transform] { return transform.GetLocalPosition(); };
}
std::function<void(const Vector3&)> LocalPositionSetter(Transform& transform) {
    return [&transform](const Vector3& position) { transform.SetLocalPosition(position); };
}
std::function<Vector3()> LocalScaleGetter(Transform& transform) {
    return [&transform] { return transform.GetLocalScale(); };
}
std::function<void(const Vector3&)> LocalScaleSetter(Transform& transform) {
    return [&transform](const Vector3& scale) { transform.SetLocalScale(scale); };
}

}  // namespace

// Writes all three axes on each update. To animate axes with different targets or durations,
// combine the single-axis versions below instead.
TweenHandle MoveLocal(Transform& transform, const Vector3& to, float duration) {
    return TweenVector(transform, &Transform::GetLocalPosition, &Transform::SetLocalPosition, to, duration);
}
TweenHandle MoveLocalX(Transform& transform, float to, float duration) {
    return TweenAxis(transform, &Transform::GetLocalPosition, &Transform::SetLocalPosition, &Vector3::x, to,
                     duration);
}
TweenHandle MoveLocalY(Transform& transform, float to, float duration) {
    return TweenAxis(transform, &Transform::GetLocalPosition, &Transform::SetLocalPosition, &Vector3::y, to,
                     duration);
}
TweenHandle MoveLocalZ(Transform& transform, float to, float duration) {
    return TweenAxis(transform, &Transform::GetLocalPosition, &Transform::SetLocalPosition, &Vector3::z, to,
                     duration);
}

TweenHandle Move(Transform& transform, const Vector3& to, float duration) {
    return TweenVector(transform, &Transform::GetPosition, &Transform::SetPosition, to, duration);
}
// Reads and writes the world position, so the other two world axes keep whatever values they have
// at each update, including changes made by a moving parent.
TweenHandle MoveX(Transform& transform, float to, float duration) {
    return TweenAxis(transform, &Transform::GetPosition, &Transform::SetPosition, &Vector3::x, to, duration);
}
TweenHandle MoveY(Transform& transform, float to, float duration) {
    return TweenAxis(transform, &Transform::GetPosition, &Transform::SetPosition, &Vector3::y, to, duration);
}
TweenHandle MoveZ(Transform& transform, float to, float duration) {
    return TweenAxis(transform, &Transform::GetPosition, &Transform::SetPosition, &Vector3::z, to, duration);
}

TweenHandle Scale(Transform& transform, const Vector3& to, float duration) {
    return TweenVector(transform, &Transform::GetLocalScale, &Transform::SetLocalScale, to, duration);
}
// Each axis goes from its own start to the same target, so a scale of (1, 2, 1) going to 3 keeps
// its proportions only at the start and ends up uniform.
TweenHandle Scale(Transform& transform, float uniformTo, float duration) {
    return Scale(transform, Vector3{uniformTo, uniformTo, uniformTo}, duration);
}
TweenHandle ScaleX(Transform& transform, float to, float duration) {
    return TweenAxis(transform, &Transform::GetLocalScale, &Transform::SetLocalScale, &Vector3::x, to,
                     duration);
}
TweenHandle ScaleY(Transform& transform, float to, float duration) {
    return TweenAxis(transform, &Transform::GetLocalScale, &Transform::SetLocalScale, &Vector3::y, to,
                     duration);
}
TweenHandle ScaleZ(Transform& transform, float to, float duration) {
    return TweenAxis(transform, &Transform::GetLocalScale, &Transform::SetLocalScale, &Vector3::z, to,
                     duration);
}

// Spells out its lambdas because TweenVector works on Vector3 only. The whole rotation is replaced
// on each update.
TweenHandle RotateLocal(Transform& transform, const Quaternion& to, float duration) {
    return BindToTransform(transform, Tween::To([&transform] { return transform.GetLocalRotation(); },
                                                [&transform](const Quaternion& rotation) {
                                                    transform.SetLocalRotation(rotation);
                                                },
                                                to, duration));
}

// The setter writes the whole local position around the value captured at the start, so a move of
// the same transform playing at the same time competes with it rather than adding to it.
TweenHandle PunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato,
                          float elasticity) {
    return BindToTransform(transform,
                           Tween::Punch(LocalPositionGetter(transform), LocalPositionSetter(transform), punch,
                                        duration, vibrato, elasticity));
}
TweenHandle PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato,
                       float elasticity) {
    return BindToTransform(transform, Tween::Punch(LocalScaleGetter(transform), LocalScaleSetter(transform),
                                                   punch, duration, vibrato, elasticity));
}
TweenHandle PunchRotation(Transform& transform, const Vector3& punchDegrees, float duration, int vibrato,
                          float elasticity) {
    RotationOffset rotation = LocalRotationOffset(transform);
    // Moving the two functions out is fine, as both still point to the same stored rotation.
    return BindToTransform(transform, Tween::Punch(std::move(rotation.getter), std::move(rotation.setter),
                                                   punchDegrees, duration, vibrato, elasticity));
}

// Strength works per axis, so (1, 1, 0) shakes x and y and gives z no offset. No seed is passed on
// from here.
TweenHandle ShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato,
                          float randomness, bool fadeOut) {
    return BindToTransform(
        transform, Tween::Shake(LocalPositionGetter(transform), LocalPositionSetter(transform), duration,
                                strength, vibrato, randomness, fadeOut));
}
// Strength is an amount added to the scale: 0.2 on a scale of 1 keeps each axis between 0.8 and
// 1.2.
TweenHandle ShakeScale(Transform& transform, float duration, const Vector3& strength, int vibrato,
                       float randomness, bool fadeOut) {
    return BindToTransform(transform, Tween::Shake(LocalScaleGetter(transform), LocalScaleSetter(transform),
                                                   duration, strength, vibrato, randomness, fadeOut));
}
// Two rotation shakes on one transform don't add up: each writes a full rotation made from its own
// start, so the last one to update wins.
TweenHandle ShakeRotation(Transform& transform, float duration, const Vector3& strengthDegrees, int vibrato,
                          float randomness, bool fadeOut) {
    RotationOffset rotation = LocalRotationOffset(transform);
    return BindToTransform(transform, Tween::Shake(std::move(rotation.getter), std::move(rotation.setter),
                                                   duration, strengthDegrees, vibrato, randomness, fadeOut));
}

}  // namespace engine
