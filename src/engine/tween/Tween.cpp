/*
 * Creates punch and shake tweens and hands them to TweenLauncher, which returns the handle. A
 * shake also needs a seed, so it looks up the engine before building anything.
 */
#include "engine/tween/Tween.h"

#include "engine/core/ActiveWorld.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenEngine.h"

namespace engine {

TweenHandle Tween::Punch(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                         const Vector3& punch, float duration, int vibrato, float elasticity) {
    return TweenLauncher::LaunchAndHandle(std::make_shared<PunchTween>(std::move(getter), std::move(setter),
                                                                       punch, duration, vibrato, elasticity));
}

TweenHandle Tween::Shake(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                         float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut,
                         std::optional<uint64_t> seed) {
    // Without a current engine the result is an empty handle, even when the caller gave a seed.
    TweenEngine* engine = ActiveWorld::Find<TweenEngine>();
    if (engine == nullptr)
        return TweenHandle{};
    // Tests whether a seed is present, not its value, so a given seed of 0 is used as it is and
    // the engine's next seed isn't drawn.
    uint64_t shakeSeed = seed ? *seed : engine->NextShakeSeed();
    return TweenLauncher::LaunchAndHandle(std::make_shared<ShakeTween>(
        std::move(getter), std::move(setter), duration, strength, vibrato, randomness, fadeOut, shakeSeed));
}

}  // namespace engine
