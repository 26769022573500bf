#pragma once

#include <concepts>

namespace engine {

// The time one frame took, as the routine pass sees it.
struct FrameTimes {
    float gameDeltaTime = 0.0f;  // the game-time clock's frame (see Clock)
    float realDeltaTime = 0.0f;
};

// Anything a routine can co_await. Ready() is asked when the routine reaches the co_await: true goes on
// without sleeping. Otherwise the routine sleeps and Update() is called once in every routine pass from
// the next frame on; it returns true in the pass that resumes the routine.
template <class Wait>
concept RoutineWait = std::move_constructible<Wait> && requires(Wait wait, const FrameTimes& frame) {
    { wait.Ready() } -> std::convertible_to<bool>;
    { wait.Update(frame) } -> std::convertible_to<bool>;
};

}  // namespace engine
