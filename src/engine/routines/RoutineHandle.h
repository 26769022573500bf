#pragma once

#include <memory>

namespace engine {

namespace detail {
class RoutineTask;
}

// Refers to a started routine. Copyable; stays safe to use after the routine ended and after its scheduler
// is gone (it then simply reports that nothing runs).
class RoutineHandle {
public:
    RoutineHandle() = default;

    // True while the routine can still be resumed: not finished, not stopped, and its owner alive.
    bool IsRunning() const;

private:
    explicit RoutineHandle(std::weak_ptr<detail::RoutineTask> task) : task_(std::move(task)) {}

    std::weak_ptr<detail::RoutineTask> task_;

    friend class RoutineScheduler;
};

}  // namespace engine
