#include "engine/routines/Routine.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (frame_)
            frame_.destroy();
        frame_ = std::exchange(other.frame_, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (frame_)
        frame_.destroy();
}

namespace detail {

bool NestedRoutineAwaiter::await_suspend(co::coroutine_handle<RoutinePromise> awaitingFrame) {
    // Stopped while running: sleep here and let the scheduler free the frames.
    if (task_.StopRequested())
        return true;
    // Run as a plain call that returns when the nested routine sleeps or ends, never by handing control
    // from frame to frame: without guaranteed tail calls that would deepen the stack with every await.
    co::coroutine_handle<RoutinePromise> nested = nested_.frame_;
    nested.promise().BindTo(task_, awaitingFrame);
    nested.resume();
    return !nested.done();
}

void NestedRoutineAwaiter::await_resume() {
    if (!nested_)
        return;
    if (std::exception_ptr error = nested_.frame_.promise().TakeError())
        std::rethrow_exception(error);
}

}  // namespace detail
}  // namespace engine
