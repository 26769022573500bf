/*
 * Asks the task through a weak reference, so a freed task counts as not running.
 */
#include "engine/routines/RoutineHandle.h"

#include "engine/routines/RoutineTask.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
    const std::shared_ptr<detail::RoutineTask> task = task_.lock();
    return task && task->IsRunning();
}

}  // namespace engine
