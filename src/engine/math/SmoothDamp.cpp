/*
 * Advances the spring by one step from the caller's position and velocity, in closed form rather
 * than by small substeps, so a long frame stays stable.
 */
#include "engine/math/SmoothDamp.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float kMinSmoothTime = 0.0001f;

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor avoids a division by zero.
    const float omega = 2.0f / std::max(kMinSmoothTime, smoothTime);
    const float x = omega * deltaTime;
    // Approximates exp(-x): x = 1 gives 1 / 2.715, about 0.368.
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * k;
    float next = target + (change + temp) * k;
    // Arriving past the target stops on it.
    if ((target - current > 0.0f) == (next > target)) {
        next = target;
        velocity = 0.0f;
    }
    return next;
}

Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime) {
    // Each axis stops on its own target separately.
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime)};
}

}  // namespace engine
