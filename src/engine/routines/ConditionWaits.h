#pragma once

#include <functional>
#include <utility>

#include "engine/routines/RoutineWait.h"

namespace engine {

// Goes on once the condition holds; at once when it already holds at the co_await. The condition is asked
// once per frame.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}

    bool Ready() const { return condition_(); }
    bool Update(const FrameTimes&) const { return condition_(); }

private:
    std::function<bool()> condition_;
};

// Sleeps as long as the condition holds; goes on at once when it does not hold at the co_await.
class WaitWhile {
public:
    explicit WaitWhile(std::function<bool()> condition) : condition_(std::move(condition)) {}

    bool Ready() const { return !condition_(); }
    bool Update(const FrameTimes&) const { return !condition_(); }

private:
    std::function<bool()> condition_;
};

}  // namespace engine
