/*
 * Turns linear tween progress into eased progress. EvaluateEase settles both ends itself, then
 * picks one formula by the enum, with the longer formulas kept in helpers. An Out curve is its In
 * curve turned about, 1 - In(1 - t), and an InOut curve joins a half-size slow start to a
 * half-size slow end at t = 0.5, where both branches must give 0.5 or the tween would jump.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
// About 2.595. The InOut halves are only half as high, so the larger factor keeps the dip at about
// 0.1 below the start, as in InBack.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
// Elastic swings with a period of 0.3 of the duration (0.45 for InOut, spread over both halves).
constexpr float kElasticFrequency = 2.0f * kPi / 3.0f;
constexpr float kElasticInOutFrequency = 2.0f * kPi / 4.5f;

float Power(float t, int exponent) {
    float result = 1.0f;
    for (int i = 0; i < exponent; ++i) {
        result *= t;
    }
    return result;
}

float InPower(float t, int exponent) {
    return Power(t, exponent);
}
float OutPower(float t, int exponent) {
    return 1.0f - Power(1.0f - t, exponent);
}
float InOutPower(float t, int exponent) {
    if (t < 0.5f) {
        // The factor makes the halves meet: for exponent 3, 4 * 0.5^3 = 0.5, and the other branch
        // gives 1 - 1/2 there.
        return Power(2.0f, exponent - 1) * Power(t, exponent);
    }
    return 1.0f - Power(-2.0f * t + 2.0f, exponent) / 2.0f;
}

float InExpo(float t) {
    // The formula alone would start at 2^-10, about 0.001, so 0 needs its own case.
    return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
}
float OutExpo(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
}
float InOutExpo(float t) {
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    if (t < 0.5f)
        return std::exp2(20.0f * t - 10.0f) / 2.0f;
    return (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
}

float InCirc(float t) {
    // Follows a quarter of the unit circle: t = 0.6 gives 1 - 0.8 = 0.2.
    return 1.0f - std::sqrt(1.0f - t * t);
}
float OutCirc(float t) {
    return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
}
float InOutCirc(float t) {
    if (t < 0.5f)
        return (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f;
    float u = -2.0f * t + 2.0f;
    return (std::sqrt(1.0f - u * u) + 1.0f) / 2.0f;
}

float InBack(float t) {
    // The square term outweighs the cubic one until t is about 0.63 (1.70158 / 2.70158), so
    // progress is negative up to there.
    return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
}
float OutBack(float t) {
    float u = t - 1.0f;
    return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
}
float InOutBack(float t) {
    constexpr float c = kBackInOutOvershoot;
    if (t < 0.5f) {
        float u = 2.0f * t;
        return u * u * ((c + 1.0f) * u - c) / 2.0f;
    }
    // Here u runs from -1 at the midpoint to 0 at the end, so the result goes from (-1 + 2) / 2 =
    // 0.5 to 1.
    float u = 2.0f * t - 2.0f;
    return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
}

float InElastic(float t) {
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    // The 10.75 shift brings the sine to -1 as t nears 1, so the growing swing arrives at 1.
    return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticFrequency);
}
float OutElastic(float t) {
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticFrequency) + 1.0f;
}
float InOutElastic(float t) {
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    // At t = 0.5 the angle is -1.125 * 2 * pi / 4.5 = -pi / 2, so the wave is -1 and both branches
    // give 0.5.
    float wave = std::sin((20.0f * t - 11.125f) * kElasticInOutFrequency);
    if (t < 0.5f)
        return -std::exp2(20.0f * t - 10.0f) * wave / 2.0f;
    return std::exp2(-20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
}

// Four pieces of equally steep parabolas. The first reaches 1 at t = 1 / d, because n is d
// squared; each later piece is shifted to its own low point (0.75, 0.9375, 0.984375) and climbs
// back to 1 where it ends.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}
float InOutBounce(float t) {
    // Plays the bounce backwards at half size: t = 0.25 gives (1 - OutBounce(0.5)) / 2, about
    // 0.117.
    if (t < 0.5f)
        return (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f;
    return (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    // Exact ends, so a finished tween lands exactly on its end value whatever the curve's rounding.
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return OutExpo(t);
        case Ease::InOutExpo:
            return InOutExpo(t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return OutCirc(t);
        case Ease::InOutCirc:
            return InOutCirc(t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return OutBack(t);
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOutBounce(t);
    }
    // Reached only by a value that matches no enumerator, which then eases linearly.
    return t;
}

}  // namespace engine
