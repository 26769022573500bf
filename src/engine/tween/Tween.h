#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/math/Vector3.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenLauncher.h"
#include "engine/tween/TweenValue.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// The value type a getter returns.
template <class Getter>
using TweenValueOf = std::decay_t<std::invoke_result_t<Getter&>>;

// Creates tweens on the active world's tween engine (see ActiveWorld). Without one nothing plays and the
// handle is empty.
//   Tween::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.25f).SetEase(Ease::InQuad);
// Start values are read through the getter when the tween starts (after its delay), not when it is made.
class Tween {
public:
    // From the current value to `endValue`.
    template <class Getter, class Setter>
    requires Tweenable<TweenValueOf<Getter>> && std::invocable < Setter&, const TweenValueOf<Getter>
    & > static TweenHandle To(Getter getter, Setter setter, const TweenValueOf<Getter>& endValue,
                              float duration) {
        using T = TweenValueOf<Getter>;
        return TweenLauncher::LaunchAndHandle(std::make_shared<ValueTween<T>>(
            ValueTweenMode::To, std::move(getter), std::move(setter), endValue, endValue, duration));
    }

    // From `startValue` back to the current value (the value jumps to `startValue` when the tween starts).
    template <class Getter, class Setter>
    requires Tweenable<TweenValueOf<Getter>> && std::invocable < Setter&, const TweenValueOf<Getter>
    & > static TweenHandle From(Getter getter, Setter setter, const TweenValueOf<Getter>& startValue,
                                float duration) {
        using T = TweenValueOf<Getter>;
        return TweenLauncher::LaunchAndHandle(std::make_shared<ValueTween<T>>(
            ValueTweenMode::From, std::move(getter), std::move(setter), startValue, startValue, duration));
    }

    // Between two given values into any setter (a counter on a label, a material parameter).
    template <Tweenable T, class Setter>
    requires std::invocable<Setter&, const T&>
    static TweenHandle Value(const T& from, const std::type_identity_t<T>& to, float duration,
                             Setter setter) {
        return TweenLauncher::LaunchAndHandle(std::make_shared<ValueTween<T>>(
            ValueTweenMode::Between, nullptr, std::move(setter), from, to, duration));
    }

    // Kicks the value by `punch` and wobbles it back to where it started (see PunchTween).
    static TweenHandle Punch(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                             const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);

    // Jitters the value and brings it back to where it started (see ShakeTween). Without a seed the shake
    // draws one from the engine (TweenEngine::SetRandomSeed).
    static TweenHandle Shake(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                             float duration, const Vector3& strength, int vibrato = 10,
                             float randomness = 90.0f, bool fadeOut = true,
                             std::optional<uint64_t> seed = std::nullopt);
};

}  // namespace engine
