#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Tweens of a transform. Each is linked to the transform's object (it dies silently with it) and has the
// transform as its target, so TweenEngine::Kill(&transform) stops them all. Punches and shakes work on local
// values; rotation punches and shakes take Euler degrees.

TweenHandle MoveLocal(Transform& transform, const Vector3& to, float duration);
TweenHandle MoveLocalX(Transform& transform, float to, float duration);
TweenHandle MoveLocalY(Transform& transform, float to, float duration);
TweenHandle MoveLocalZ(Transform& transform, float to, float duration);
// World space.
TweenHandle Move(Transform& transform, const Vector3& to, float duration);
TweenHandle MoveX(Transform& transform, float to, float duration);
TweenHandle MoveY(Transform& transform, float to, float duration);
TweenHandle MoveZ(Transform& transform, float to, float duration);

// Local scale.
TweenHandle Scale(Transform& transform, const Vector3& to, float duration);
TweenHandle Scale(Transform& transform, float uniformTo, float duration);
TweenHandle ScaleX(Transform& transform, float to, float duration);
TweenHandle ScaleY(Transform& transform, float to, float duration);
TweenHandle ScaleZ(Transform& transform, float to, float duration);

TweenHandle RotateLocal(Transform& transform, const Quaternion& to, float duration);

TweenHandle PunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);
TweenHandle PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                       float elasticity = 1.0f);
TweenHandle PunchRotation(Transform& transform, const Vector3& punchDegrees, float duration, int vibrato = 10,
                          float elasticity = 1.0f);

TweenHandle ShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);
TweenHandle ShakeScale(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                       float randomness = 90.0f, bool fadeOut = true);
TweenHandle ShakeRotation(Transform& transform, float duration, const Vector3& strengthDegrees,
                          int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

}  // namespace engine
