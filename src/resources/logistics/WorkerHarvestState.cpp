/*
 * Chooses each frame between swinging on, walking back to the node and giving up, but only when
 * the base check has not already settled the frame.
 */
#include "resources/logistics/WorkerHarvestState.h"

#include "resources/logistics/WorkerIdleState.h"
#include "resources/logistics/WorkerWalkToResourceState.h"

namespace crownfield {

void WorkerHarvestState::UpdateState() {
    if (CheckLoadAndNode())
        return;
    WorkerController* worker = Worker();
    if (worker == nullptr)
        return;
    if (worker->CanHarvest()) {
        worker->SetAnimationState(WorkerController::HARVESTING_TRIGGER);
        // Heading for its own position ends a longer walk here.
        worker->SetDestination(worker->GetTransform().GetPosition());
    } else if (worker->HasValidResource()) {
        worker->ChangeState<WorkerWalkToResourceState>();
    } else {
        worker->ChangeState<WorkerIdleState>();
    }
}

}  // namespace crownfield
