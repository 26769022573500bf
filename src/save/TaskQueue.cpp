/*
 * Walks one locked list from front to back on each pass: a waiting task counts down, a due one
 * runs and is erased on success, a failed one keeps its place. The lock is held throughout, so
 * another thread that queues work waits until the pass ends.
 */
#include "save/TaskQueue.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/platform/Log.h"

namespace crownfield {
namespace {

void LogFirstFailure(TaskToRun& task, const char* reason) {
    if (task.failedBefore)
        return;
    task.failedBefore = true;
    engine::Log::Warning(std::string("[TaskController] a main-thread task failed (") + reason +
                         "); it runs again next frame");
}

}  // namespace

void TaskQueue::RunOnMainThread(std::function<void()> action, int framesSkip) {
    std::lock_guard lock(lockObject_);
    lstAct_.push_back(TaskToRun{framesSkip, std::move(action)});
}

void TaskQueue::RunActions() {
    std::lock_guard lock(lockObject_);
    // The recursive mutex lets the same thread in again, so this flag is what keeps a task that
    // calls RunActions from being started a second time inside itself.
    if (running_)
        return;
    running_ = true;
    for (auto task = lstAct_.begin(); task != lstAct_.end();) {
        // A value of 2 falls to 1, then to 0, and the third pass runs the task.
        if (task->FramesSkip > 0) {
            --task->FramesSkip;
            ++task;
        } else if (RunGuarded(*task)) {
            task = lstAct_.erase(task);
        } else {
            ++task;
        }
    }
    running_ = false;
}

size_t TaskQueue::PendingCount() const {
    std::lock_guard lock(lockObject_);
    return lstAct_.size();
}

bool TaskQueue::RunGuarded(TaskToRun& task) {
    try {
        if (task.Action)
            task.Action();
        return true;
    } catch (const std::exception& error) {
        LogFirstFailure(task, error.what());
    } catch (...) {
        LogFirstFailure(task, "unknown error");
    }
    return false;
}

}  // namespace crownfield
