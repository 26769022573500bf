/*
 * Tracks the background jobs it starts so that they can be joined, and runs the main-thread queue
 * each frame.
 */
#include "save/TaskController.h"

#include <algorithm>

namespace crownfield {

TaskController::~TaskController() {
    // Joining here, before the members are destroyed, keeps queue_ alive for jobs still running;
    // after OnDestroy the list is already empty.
    JoinBackgroundJobs();
}

std::shared_ptr<BackgroundJob> TaskController::RunOnBackground(std::function<void()> action) {
    ForgetFinishedJobs();
    auto job = std::make_shared<BackgroundJob>(std::move(action));
    backgroundJobs_.push_back(job);
    return job;
}

void TaskController::RunActions() {
    queue_.RunActions();
    ForgetFinishedJobs();
}

void TaskController::JoinBackgroundJobs() {
    for (auto& job : backgroundJobs_)
        job->Join();
    backgroundJobs_.clear();
}

void TaskController::ForgetFinishedJobs() {
    std::erase_if(backgroundJobs_, [](const std::shared_ptr<BackgroundJob>& job) {
        // A job still running stays listed, so a frame does not wait for it.
        if (!job->IsFinished())
            return false;
        job->Join();
        return true;
    });
}

}  // namespace crownfield
