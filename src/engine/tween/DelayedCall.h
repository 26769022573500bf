#pragma once

#include <functional>

#include "engine/tween/TweenHandle.h"

namespace engine {

// Runs `callback` after `seconds` of tween time, which follows the tweens' global time scale (real time
// with `ignoreTimeScale`, which neither the game speed nor a pause reaches). Killing the handle
// cancels it; completing it runs the callback at once. Link it to its owner like any tween.
TweenHandle DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = false);

}  // namespace engine
