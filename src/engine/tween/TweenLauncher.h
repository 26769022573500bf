#pragma once

#include <memory>

#include "engine/tween/TweenHandle.h"

namespace engine {

class TweenBase;

// Hands new tweens to the active world's tween engine and turns handles back into tweens for sequences.
class TweenLauncher {
public:
    // Gives `tween` to the active world's tween engine; false (and the tween is dropped) without one.
    static bool Launch(const std::shared_ptr<TweenBase>& tween);
    // The handle to a launched tween; empty when there was no engine to launch it on.
    static TweenHandle LaunchAndHandle(const std::shared_ptr<TweenBase>& tween);
    static std::shared_ptr<TweenBase> Unwrap(const TweenHandle& handle) { return handle.Lock(); }
};

}  // namespace engine
