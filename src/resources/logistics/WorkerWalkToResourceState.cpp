/*
 * Picks the harvest point once on entry, then decides anew each frame whether the worker keeps
 * walking, harvests or idles.
 */
#include "resources/logistics/WorkerWalkToResourceState.h"

#include "resources/logistics/WorkerHarvestState.h"
#include "resources/logistics/WorkerIdleState.h"

namespace crownfield {

void WorkerWalkToResourceState::EnterState() {
    if (WorkerController* worker = Worker())
        harvestPosition_ = worker->GetHarvestPosition();
}

void WorkerWalkToResourceState::UpdateState() {
    if (CheckLoadAndNode())
        return;
    WorkerController* worker = Worker();
    if (worker == nullptr)
        return;
    // Reach is tested before validity, so a worker that can harvest changes state without being
    // given another destination.
    if (worker->CanHarvest()) {
        worker->ChangeState<WorkerHarvestState>();
    } else if (worker->HasValidResource()) {
        worker->SetAnimationState(WorkerController::IDLE_TRIGGER);
        worker->SetDestination(worker->HarvestWalkPoint());
    } else {
        worker->ChangeState<WorkerIdleState>();
    }
}

}  // namespace crownfield
