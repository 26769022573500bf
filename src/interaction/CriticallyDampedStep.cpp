/*
 * Solves the spring in closed form, with a rational polynomial in place of the exponential decay,
 * which keeps long frames stable.
 */
#include "interaction/CriticallyDampedStep.h"

#include <algorithm>

namespace crownfield {

float CriticallyDampedStep(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    const float omega = 2.0f / std::max(0.0001f, smoothTime);
    const float x = omega * deltaTime;
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * k;
    float output = target + (change + temp) * k;
    // From 0 towards 10, an output of 10.2 makes both sides true and stops at 10 with no speed
    // left over.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

}  // namespace crownfield
