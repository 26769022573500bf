#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include "engine/routines/ConditionWaits.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/RoutineTask.h"
#include "engine/routines/RoutineWait.h"
#include "engine/routines/TimeWaits.h"
#include "engine/routines/WaitAwaiter.h"
#include "engine/routines/WaitForRoutine.h"
#include "engine/routines/WaitForTween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Routine;

namespace detail {
class NestedRoutineAwaiter;
}

// The promise behind every Routine. Only the routine machinery talks to it.
class RoutinePromise {
public:
    Routine get_return_object() noexcept;
    co::suspend_always initial_suspend() const noexcept { return {}; }
    // A finished routine stays suspended: whoever resumed it hands control on (see RoutineTask).
    co::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error_ = std::current_exception(); }

    template <RoutineWait Wait>
    detail::WaitAwaiter<std::remove_cvref_t<Wait>> await_transform(Wait&& wait) {
        return {*task_, std::forward<Wait>(wait)};
    }
    detail::WaitAwaiter<WaitForRoutine> await_transform(RoutineHandle routine) {
        return {*task_, WaitForRoutine(std::move(routine))};
    }
    detail::WaitAwaiter<WaitForTween> await_transform(TweenHandle tween) {
        return {*task_, WaitForTween(std::move(tween))};
    }
    detail::NestedRoutineAwaiter await_transform(Routine nested);

    void BindTo(detail::RoutineTask& task, co::coroutine_handle<RoutinePromise> awaitingFrame = nullptr) {
        task_ = &task;
        awaitingFrame_ = awaitingFrame;
    }
    co::coroutine_handle<RoutinePromise> AwaitingFrame() const { return awaitingFrame_; }
    std::exception_ptr TakeError() { return std::exchange(error_, nullptr); }

private:
    detail::RoutineTask* task_ = nullptr;
    co::coroutine_handle<RoutinePromise> awaitingFrame_;
    std::exception_ptr error_;
};

// The return type of a routine: `Routine Regrow() { co_await WaitForSecondsRealtime(3.0f); ... }`.
// Nothing runs until the routine is started on a RoutineScheduler or awaited by another routine; then it
// runs at once up to its first wait. Owns its coroutine frame until it is handed over.
class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;

    Routine() = default;
    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(frame_); }

private:
    explicit Routine(co::coroutine_handle<RoutinePromise> frame) : frame_(frame) {}
    co::coroutine_handle<RoutinePromise> Release() { return std::exchange(frame_, nullptr); }

    co::coroutine_handle<RoutinePromise> frame_;

    friend class RoutinePromise;
    friend class RoutineScheduler;
    friend class detail::NestedRoutineAwaiter;
};

namespace detail {

// `co_await Nested()`: runs the nested routine at once, as part of the same started routine; the awaiting
// routine goes on when it has finished. An exception that ends the nested routine rises at the co_await.
class NestedRoutineAwaiter {
public:
    NestedRoutineAwaiter(RoutineTask& task, Routine nested) : task_(task), nested_(std::move(nested)) {}
    NestedRoutineAwaiter(const NestedRoutineAwaiter&) = delete;
    NestedRoutineAwaiter& operator=(const NestedRoutineAwaiter&) = delete;

    bool await_ready() const { return !task_.StopRequested() && !nested_; }
    bool await_suspend(co::coroutine_handle<RoutinePromise> awaitingFrame);
    void await_resume();

private:
    RoutineTask& task_;
    Routine nested_;
};

}  // namespace detail

inline Routine RoutinePromise::get_return_object() noexcept {
    return Routine(co::coroutine_handle<RoutinePromise>::from_promise(*this));
}

inline detail::NestedRoutineAwaiter RoutinePromise::await_transform(Routine nested) {
    return {*task_, std::move(nested)};
}

}  // namespace engine
