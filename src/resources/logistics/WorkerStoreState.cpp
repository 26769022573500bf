#include "resources/logistics/WorkerStoreState.h"

#include "resources/logistics/WorkerIdleState.h"

namespace crownfield {

// The destination is set on entry, not only from the next frame's step: a load that fills on the way to
// a node turns the worker homeward in that same frame.
void WorkerStoreState::EnterState() {
    WorkerController* worker = Worker();
    if (worker == nullptr)
        return;
    storePosition_ = worker->GetStorePosition();
    worker->SetAnimationState(WorkerController::IDLE_TRIGGER);
    worker->SetDestination(storePosition_);
}

void WorkerStoreState::UpdateState() {
    if (CheckLoadAndNode())
        return;
    WorkerController* worker = Worker();
    if (worker == nullptr)
        return;
    if (worker->CanCollect()) {
        worker->ChangeState<WorkerIdleState>();
    } else if (worker->CanStore()) {
        worker->Store();
        worker->ChangeState<WorkerIdleState>();
    } else {
        worker->SetAnimationState(WorkerController::IDLE_TRIGGER);
        worker->SetDestination(storePosition_);
    }
}

}  // namespace crownfield
