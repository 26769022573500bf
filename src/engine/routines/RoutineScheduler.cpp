/*
 * Keeps started routines in a list in start order, runs each one to its next wait and polls the
 * sleeping ones once per pass. Start and Update both go through RunUntilSuspended, which reports
 * errors, frees ended routines and stamps the new wait. A freed task keeps its list entry until
 * the end of a pass, so loops by index stay valid while routines start or stop others.
 */
#include "engine/routines/RoutineScheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/time/Clock.h"

namespace engine {

namespace {

void ReportRoutineError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        Log::Error(std::string("A routine ended with an exception: ") + exception.what());
    } catch (...) {
        Log::Error("A routine ended with an exception of unknown type");
    }
}

// NaN, infinite and negative steps become 0, so waits are never handed a broken time step.
float ValidDeltaTime(float deltaTime) {
    return std::isfinite(deltaTime) && deltaTime > 0.0f ? deltaTime : 0.0f;
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    shuttingDown_ = true;
    // By index: destructors of a routine's locals may still touch this list.
    for (std::size_t i = 0; i < tasks_.size(); ++i)
        tasks_[i]->DestroyFrames();
    tasks_.clear();
}

RoutineHandle RoutineScheduler::Start(Lifetime owner, Routine routine) {
    if (!routine || shuttingDown_ || !owner.IsAlive())
        return {};
    auto task = std::make_shared<detail::RoutineTask>(std::move(owner), routine.Release());
    // Listed before it runs, so a StopAll called from inside the routine already finds it.
    tasks_.push_back(task);
    RunUntilSuspended(*task);
    return RoutineHandle(task);
}

void RoutineScheduler::Stop(const RoutineHandle& routine) {
    if (const std::shared_ptr<detail::RoutineTask> task = routine.task_.lock())
        task->RequestStop();
}

void RoutineScheduler::StopAll(const Lifetime& owner) {
    // By index and re-reading the size: freeing a routine may start new ones.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        // The copied pointer keeps the task valid even if freeing it starts a routine and the list
        // reallocates.
        const std::shared_ptr<detail::RoutineTask> task = tasks_[i];
        if (task->HasFrames() && task->Owner() == owner)
            task->RequestStop();
    }
}

void RoutineScheduler::Update(float gameDeltaTime, float realDeltaTime) {
    // A pass cannot run from inside a routine.
    if (inPass_ || executingDepth_ > 0)
        return;
    inPass_ = true;
    pass_ = {pass_.pass + 1, ClockFrame()};
    const FrameTimes frame{ValidDeltaTime(gameDeltaTime), ValidDeltaTime(realDeltaTime)};
    // Routines started during the pass are appended and wait for the next one.
    const std::size_t startedBeforePass = tasks_.size();
    for (std::size_t i = 0; i < startedBeforePass; ++i) {
        // Tasks are only removed after the pass, so this one stays alive while it runs.
        ResumeIfDue(*tasks_[i], frame);
    }
    inPass_ = false;
    RemoveEndedTasks();
}

std::optional<int64_t> RoutineScheduler::ClockFrame() const {
    if (frameClock_ != nullptr)
        return frameClock_->FrameCount();
    return std::nullopt;
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& task) { return task->IsRunning(); }));
}

void RoutineScheduler::ResumeIfDue(detail::RoutineTask& task, const FrameTimes& frame) {
    if (!task.HasFrames())
        return;
    if (!task.Owner().IsAlive()) {
        task.DestroyFrames();
        return;
    }
    // MayPollIn is asked first, so a wait that is not yet due for this pass is not polled at all.
    if (task.MayPollIn(pass_) && task.PollWait(frame))
        RunUntilSuspended(task);
}

void RoutineScheduler::RunUntilSuspended(detail::RoutineTask& task) {
    // A depth rather than a flag, because a running routine may start another, which runs inside
    // this call.
    ++executingDepth_;
    const std::exception_ptr error = task.RunUntilSuspended();
    --executingDepth_;
    if (error)
        ReportRoutineError(error);
    // A routine that stopped itself is freed only here, once it has suspended and its frames are
    // no longer executing.
    if (task.IsFinished() || task.StopRequested()) {
        task.DestroyFrames();
        return;
    }
    task.MarkWaitBegan(CurrentStamp(), inPass_);
}

detail::PassStamp RoutineScheduler::CurrentStamp() const {
    if (inPass_)
        return pass_;
    // Outside a pass, the last pass number is paired with the clock's present frame: after pass 7,
    // a start gets 7 and whatever frame the clock shows now.
    return {pass_.pass, ClockFrame()};
}

void RoutineScheduler::RemoveEndedTasks() {
    std::erase_if(tasks_, [](const auto& task) { return !task->HasFrames(); });
}

}  // namespace engine
