/*
 * Checks SmoothDamp, which eases a value towards a target and keeps its speed between calls in the
 * velocity argument.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/SmoothDamp.h"

namespace engine {
namespace {

TEST(SmoothDamp, OneStepFollowsTheCriticallyDampedSpring) {
    // By hand: omega = 2.5, x = omega / 60, k = 1 / (1 + x + 0.48 x^2 + 0.235 x^3).
    float velocity = 0.0f;
    const float next = SmoothDamp(0.0f, 1.0f, velocity, 0.8f, 1.0f / 60.0f);
    EXPECT_NEAR(next, 0.000815f, 2e-6f);
    EXPECT_NEAR(velocity, 0.0999186f, 2e-6f);
}

TEST(SmoothDamp, ItGetsCloseWithinAFewSmoothingTimesAndNeverPassesTheTarget) {
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    // 240 steps of 1/60 s make 4 s, five times the smoothing time of 0.8.
    for (int frame = 0; frame < 240; ++frame) {
        value = SmoothDamp(value, 1.0f, velocity, 0.8f, 1.0f / 60.0f);
        ASSERT_LE(value, 1.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_GT(value, 0.99f);
}

TEST(SmoothDamp, AStepThatWouldOvershootStopsOnTheTargetAtRest) {
    // Only 0.1 is left to go, and this speed would carry the value far past the target in half a
    // second.
    float velocity = 50.0f;
    EXPECT_EQ(SmoothDamp(0.9f, 1.0f, velocity, 0.8f, 0.5f), 1.0f);
    // The speed must be cleared too, or the next call would start by moving off the target.
    EXPECT_EQ(velocity, 0.0f);
}

TEST(SmoothDamp, AZeroSmoothingTimeStaysFinite) {
    float velocity = 0.0f;
    const float next = SmoothDamp(0.0f, 1.0f, velocity, 0.0f, 1.0f / 60.0f);
    // A division by the zero smoothing time would show up here as infinity or NaN.
    EXPECT_TRUE(std::isfinite(next));
    EXPECT_TRUE(std::isfinite(velocity));
    EXPECT_LE(next, 1.0f);
}

}  // namespace
}  // namespace engine
