#pragma once

#include <utility>

#include "engine/routines/RoutineWait.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Sleeps until the tween is no longer active: completed, killed, or gone with its owner. An empty handle
// goes on at once. `co_await tweenHandle` does the same.
class WaitForTween {
public:
    explicit WaitForTween(TweenHandle tween) : tween_(std::move(tween)) {}

    bool Ready() const { return !tween_.IsActive(); }
    bool Update(const FrameTimes&) const { return !tween_.IsActive(); }

private:
    TweenHandle tween_;
};

}  // namespace engine
