#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/RoutineTask.h"

namespace engine {

class Clock;

// Runs the routines of one world. The frame loop calls Update once per frame, after the per-frame
// updates; it resumes, in start order, every routine whose wait is satisfied. Routines die with their
// owner: a routine whose owner is gone is freed without being resumed.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    // Frees every routine's frames without resuming them.
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. A dead owner's routine does not run at all.
    RoutineHandle Start(Lifetime owner, Routine routine);
    // Both may be called from inside a running routine. A routine that stops itself (directly or through
    // its owner) still runs up to its next co_await; every other stopped routine is freed at once.
    void Stop(const RoutineHandle& routine);
    void StopAll(const Lifetime& owner);

    void Update(float gameDeltaTime, float realDeltaTime);

    // Routines that can still be resumed.
    std::size_t RunningCount() const;

    // The clock whose frames the scheduler tells apart (a routine started by a frame's updates, before
    // that frame's pass, from one started after it); without one every start counts as outside a pass.
    // The engine gives its own clock, which must outlive the scheduler's use of it.
    void SetFrameClock(const Clock* clock) { frameClock_ = clock; }

private:
    void RunUntilSuspended(detail::RoutineTask& task);
    void ResumeIfDue(detail::RoutineTask& task, const FrameTimes& frame);
    detail::PassStamp CurrentStamp() const;
    std::optional<int64_t> ClockFrame() const;
    void RemoveEndedTasks();

    std::vector<std::shared_ptr<detail::RoutineTask>> tasks_;
    detail::PassStamp pass_;
    int executingDepth_ = 0;
    bool inPass_ = false;
    bool shuttingDown_ = false;
    const Clock* frameClock_ = nullptr;
};

}  // namespace engine
