/*
 * Adds new tweens to the active world's engine, and makes a handle only after that succeeded, so
 * without an engine the caller gets an empty one.
 */
#include "engine/tween/TweenLauncher.h"

#include "engine/core/ActiveWorld.h"
#include "engine/tween/TweenEngine.h"

namespace engine {

bool TweenLauncher::Launch(const std::shared_ptr<TweenBase>& tween) {
    TweenEngine* engine = ActiveWorld::Find<TweenEngine>();
    if (engine == nullptr)
        return false;
    engine->Add(tween);
    return true;
}

TweenHandle TweenLauncher::LaunchAndHandle(const std::shared_ptr<TweenBase>& tween) {
    if (!Launch(tween))
        return TweenHandle{};
    return TweenHandle(tween);
}

}  // namespace engine
