#pragma once

#include <functional>

namespace crownfield {

// One piece of work waiting in a TaskQueue.
struct TaskToRun {
    int FramesSkip = 0;  // passes still to wait before the task runs
    std::function<void()> Action;
    bool failedBefore = false;  // a failure is logged once, not on every retry
};

}  // namespace crownfield
