#pragma once

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {

class Component;

// Starts a routine on the current scheduler that dies with `owner`. Without a current scheduler the
// routine does not run and the handle reports nothing running.
RoutineHandle StartRoutine(const Component& owner, Routine routine);

}  // namespace engine
