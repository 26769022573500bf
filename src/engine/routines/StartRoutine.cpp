/*
 * Finds the routine scheduler among the services of the owner's world and hands it the routine
 * together with the owner's lifetime.
 */
#include "engine/routines/StartRoutine.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {

RoutineHandle StartRoutine(const Component& owner, Routine routine) {
    // Attachment is tested first, so a detached owner is never asked for its world.
    RoutineScheduler* scheduler =
        owner.IsAttached() ? owner.GetWorld().GetServices().Find<RoutineScheduler>() : nullptr;
    if (!scheduler) {
        Log::Warning("StartRoutine: the owner's world has no routine scheduler; the routine was dropped");
        return {};
    }
    return scheduler->Start(owner.GetLifetime(), std::move(routine));
}

}  // namespace engine
