#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/RoutineTask.h"

namespace engine {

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

    static RoutineScheduler* Current() { return current_; }
    static void SetCurrent(RoutineScheduler* scheduler) { current_ = scheduler; }

private:
    void RunUntilSuspended(detail::RoutineTask& task);
    void ResumeIfDue(detail::RoutineTask& task, const FrameTimes& frame);
    detail::PassStamp CurrentStamp() const;
    void RemoveEndedTasks();

    std::vector<std::shared_ptr<detail::RoutineTask>> tasks_;
    detail::PassStamp pass_;
    int executingDepth_ = 0;
    bool inPass_ = false;
    bool shuttingDown_ = false;

    static inline RoutineScheduler* current_ = nullptr;
};

}  // namespace engine
