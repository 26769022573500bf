#pragma once

#include <utility>

#include "engine/routines/Coroutine.h"
#include "engine/routines/PendingWait.h"
#include "engine/routines/RoutineTask.h"
#include "engine/routines/RoutineWait.h"

namespace engine::detail {

// What `co_await wait` turns into inside a routine: parks the routine on the wait until the scheduler
// finds it satisfied. Lives in the coroutine frame for as long as the routine sleeps.
template <RoutineWait Wait>
class WaitAwaiter final : public PendingWait {
public:
    WaitAwaiter(RoutineTask& task, Wait wait) : task_(task), wait_(std::move(wait)) {}
    WaitAwaiter(const WaitAwaiter&) = delete;
    WaitAwaiter& operator=(const WaitAwaiter&) = delete;

    // A routine that was stopped while it ran goes no further than its next co_await.
    bool await_ready() { return !task_.StopRequested() && wait_.Ready(); }
    void await_suspend(co::coroutine_handle<RoutinePromise> frame) { task_.Suspend(frame, *this); }
    void await_resume() { RethrowIfFailed(); }

    bool Update(const FrameTimes& frame) override { return wait_.Update(frame); }

private:
    RoutineTask& task_;
    Wait wait_;
};

}  // namespace engine::detail
