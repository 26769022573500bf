#pragma once

#include <utility>

#include "engine/routines/RoutineHandle.h"
#include "engine/routines/RoutineWait.h"

namespace engine {

// Sleeps until another, already started routine has ended (finished, stopped or died with its owner).
// `co_await handle` does the same.
class WaitForRoutine {
public:
    explicit WaitForRoutine(RoutineHandle routine) : routine_(std::move(routine)) {}

    bool Ready() const { return !routine_.IsRunning(); }
    bool Update(const FrameTimes&) const { return !routine_.IsRunning(); }

private:
    RoutineHandle routine_;
};

}  // namespace engine
