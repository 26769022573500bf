#include "engine/routines/StartRoutine.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/platform/Log.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {

RoutineHandle StartRoutine(const Component& owner, Routine routine) {
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    if (!scheduler) {
        Log::Warning("StartRoutine: no routine scheduler is running; the routine was dropped");
        return {};
    }
    return scheduler->Start(owner.GetLifetime(), std::move(routine));
}

}  // namespace engine
