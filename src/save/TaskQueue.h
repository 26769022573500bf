#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <mutex>

#include "save/TaskToRun.h"

namespace crownfield {

// Work handed to the main thread from any thread, run in order of arrival by RunActions() once per frame.
// A task queued with n > 0 frames to skip runs in the (n+1)-th pass after it was queued, otherwise in the
// next pass; a task queued by a running task is seen in the same pass. A task that throws stays queued and
// runs again in the next pass, while the tasks behind it still run.
class TaskQueue {
public:
    // Any thread.
    void RunOnMainThread(std::function<void()> action, int framesSkip = 0);

    // Main thread, once per frame. The queue's lock is held for the whole pass (it is re-entrant, so
    // running tasks may queue more); a nested call from inside a task does nothing.
    void RunActions();

    size_t PendingCount() const;

private:
    // Runs the task; false when it threw.
    static bool RunGuarded(TaskToRun& task);

    mutable std::recursive_mutex lockObject_;
    // A list, so the task being run stays put while it queues more work.
    std::list<TaskToRun> lstAct_;
    bool running_ = false;
};

}  // namespace crownfield
