#pragma once

namespace engine {

// Shape of a tween's progress over its duration. Each family has In (slow start), Out (slow end) and
// InOut (slow at both ends).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What every tween uses unless told otherwise: quick start, gentle landing.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for `t` in [0, 1] (clamped). Gives 0 at 0 and 1 at 1; back and elastic overshoot in between.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
