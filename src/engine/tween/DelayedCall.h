#pragma once

#include <functional>

#include "engine/tween/TweenHandle.h"

namespace engine {

// Runs `callback` after `seconds` of game time (real time with `ignoreTimeScale`). Killing the handle
// cancels it; completing it runs the callback at once. Link it to its owner like any tween.
TweenHandle DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = false);

}  // namespace engine
