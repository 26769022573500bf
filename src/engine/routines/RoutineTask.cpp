#include "engine/routines/RoutineTask.h"

#include <utility>

#include "engine/routines/Routine.h"

namespace engine::detail {

RoutineTask::RoutineTask(Lifetime owner, co::coroutine_handle<RoutinePromise> root)
    : owner_(std::move(owner)), root_(root), sleepingFrame_(root) {
    root_.promise().BindTo(*this);
}

void RoutineTask::Suspend(co::coroutine_handle<RoutinePromise> frame, PendingWait& wait) {
    sleepingFrame_ = frame;
    wait_ = &wait;
}

std::exception_ptr RoutineTask::RunUntilSuspended() {
    wait_ = nullptr;
    executing_ = true;
    co::coroutine_handle<RoutinePromise> frame = sleepingFrame_;
    frame.resume();
    // A nested routine that ended hands control back to the routine awaiting it from here, so that the
    // stack stays flat however many awaits follow one another.
    while (frame.done() && !stopRequested_ && frame.promise().AwaitingFrame()) {
        frame = frame.promise().AwaitingFrame();
        frame.resume();
    }
    executing_ = false;
    return root_.promise().TakeError();
}

bool RoutineTask::IsFinished() const {
    return root_.done();
}

void RoutineTask::RequestStop() {
    stopRequested_ = true;
    if (!executing_)
        DestroyFrames();
}

void RoutineTask::DestroyFrames() {
    // Cleared first: destructors of the routine's locals may stop or start routines, this one included.
    co::coroutine_handle<RoutinePromise> root = std::exchange(root_, nullptr);
    sleepingFrame_ = nullptr;
    wait_ = nullptr;
    if (root)
        root.destroy();
}

void RoutineTask::MarkWaitBegan(const PassStamp& now, bool duringPass) {
    firstPollPass_ = now.pass + 1;
    beganInClockFrame_ = duringPass ? std::nullopt : now.clockFrame;
}

bool RoutineTask::MayPollIn(const PassStamp& pass) const {
    if (pass.pass < firstPollPass_)
        return false;
    const bool sameFrameAsBegin = pass.pass == firstPollPass_ && beganInClockFrame_ && pass.clockFrame &&
                                  *beganInClockFrame_ == *pass.clockFrame;
    return !sameFrameAsBegin;
}

bool RoutineTask::PollWait(const FrameTimes& frame) {
    if (!wait_)
        return false;
    try {
        return wait_->Update(frame);
    } catch (...) {
        wait_->Fail(std::current_exception());
        return true;
    }
}

}  // namespace engine::detail
