#pragma once

#include <cstdint>
#include <exception>
#include <optional>

#include "engine/core/Lifetime.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/PendingWait.h"

namespace engine {

class RoutinePromise;

namespace detail {

// Where the routine pass stands: how many passes have begun and, when a frame clock runs, which frame it
// is in.
struct PassStamp {
    int64_t pass = 0;
    std::optional<int64_t> clockFrame;
};

// One started routine: the chain of coroutine frames (the routine and the nested routines it awaits, each
// owned by the one awaiting it), the innermost frame that sleeps, and the wait it sleeps on.
class RoutineTask {
public:
    RoutineTask(Lifetime owner, co::coroutine_handle<RoutinePromise> root);
    ~RoutineTask() { DestroyFrames(); }
    RoutineTask(const RoutineTask&) = delete;
    RoutineTask& operator=(const RoutineTask&) = delete;

    const Lifetime& Owner() const { return owner_; }
    bool IsRunning() const { return HasFrames() && !stopRequested_ && owner_.IsAlive(); }
    bool HasFrames() const { return static_cast<bool>(root_); }
    bool IsExecuting() const { return executing_; }
    bool StopRequested() const { return stopRequested_; }

    // Called by the awaiter the innermost frame suspends on.
    void Suspend(co::coroutine_handle<RoutinePromise> frame, PendingWait& wait);

    // Runs the routine until it sleeps or ends; returns the exception that ended it, if any.
    std::exception_ptr RunUntilSuspended();
    bool IsFinished() const;

    // Frames are freed at once unless the routine is executing right now (it stopped itself, or something
    // it called stopped it); then they are freed when it next suspends.
    void RequestStop();
    void DestroyFrames();

    // A wait that began during a pass is first polled in the next pass. One that began between passes is
    // first polled in the next pass too, unless the frame clock shows that pass belongs to the very frame
    // in which the wait began (the routine was started by a per-frame update before the pass).
    void MarkWaitBegan(const PassStamp& now, bool duringPass);
    bool MayPollIn(const PassStamp& pass) const;
    // Asks the wait whether to resume; an exception from the wait resumes the routine to throw there.
    bool PollWait(const FrameTimes& frame);

private:
    Lifetime owner_;
    co::coroutine_handle<RoutinePromise> root_;
    co::coroutine_handle<RoutinePromise> sleepingFrame_;
    PendingWait* wait_ = nullptr;
    int64_t firstPollPass_ = 0;
    std::optional<int64_t> beganInClockFrame_;
    bool executing_ = false;
    bool stopRequested_ = false;
};

}  // namespace detail
}  // namespace engine
