/*
 * Entering idle forgets the node, so HasValidResource stays false until NextResource takes
 * another.
 */
#include "resources/logistics/WorkerIdleState.h"

namespace crownfield {

void WorkerIdleState::EnterState() {
    WorkerController* worker = Worker();
    if (worker == nullptr)
        return;
    worker->ClearResource();
    worker->SetAnimationState(WorkerController::IDLE_TRIGGER);
}

}  // namespace crownfield
