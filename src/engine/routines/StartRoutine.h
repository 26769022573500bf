#pragma once

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {

class Component;

// Starts a routine on the scheduler of `owner`'s world that dies with `owner`. Without one (the owner is
// on no object, or its world has no scheduler) the routine does not run and the handle reports nothing
// running.
RoutineHandle StartRoutine(const Component& owner, Routine routine);

}  // namespace engine
