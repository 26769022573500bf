#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "save/BackgroundJob.h"
#include "save/TaskQueue.h"

namespace crownfield {

// Lets any thread hand work to the main thread of this object's frame loop, optionally some frames later,
// and starts work on background threads. Queued tasks run in Update; tasks still queued when the
// component goes are dropped. Background jobs are waited for before the component goes, so a job can
// always queue its result here.
class TaskController : public engine::Component {
public:
    ~TaskController() override;

    // Any thread.
    void RunOnMainThread(std::function<void()> action, int framesSkip = 0) {
        queue_.RunOnMainThread(std::move(action), framesSkip);
    }

    // Main thread: starts `action` on a new thread. The caller may keep the job to wait for it.
    std::shared_ptr<BackgroundJob> RunOnBackground(std::function<void()> action);

    // Main thread, once per frame (Update calls it).
    void RunActions();

    size_t PendingTaskCount() const { return queue_.PendingCount(); }

protected:
    void Update() override { RunActions(); }
    void OnDestroy() override { JoinBackgroundJobs(); }

private:
    void JoinBackgroundJobs();
    void ForgetFinishedJobs();

    TaskQueue queue_;
    std::vector<std::shared_ptr<BackgroundJob>> backgroundJobs_;
};

}  // namespace crownfield
