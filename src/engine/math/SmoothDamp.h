#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// One frame of the critically damped spring that eases a value towards a target without overshooting:
// `velocity` is the spring's state, kept by the caller between frames; `smoothTime` is roughly the time
// it takes to get there (at least 0.0001). No speed limit.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

// The same for each component of a 2D value.
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime);

}  // namespace engine
