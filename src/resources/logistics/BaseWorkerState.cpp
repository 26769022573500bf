/*
 * Finds the state's worker and sends it to store or to its next node, reporting whether its state
 * really changed.
 */
#include "resources/logistics/BaseWorkerState.h"

#include "resources/logistics/WorkerStoreState.h"
#include "resources/logistics/WorkerWalkToResourceState.h"

namespace crownfield {

WorkerController* BaseWorkerState::Worker() {
    if (!worker_)
        worker_ = GetObject().GetComponent<WorkerController>();
    return worker_.Get();
}

bool BaseWorkerState::CheckLoadAndNode() {
    WorkerController* worker = Worker();
    if (worker == nullptr)
        return false;
    // The states are compared around the change, so a request that leaves the current state in
    // place gives false.
    const State* before =
        worker->GetStateMachine() != nullptr ? worker->GetStateMachine()->CurrentState() : nullptr;
    // A full worker never reaches NextResource, and one with a valid node keeps that node.
    if (!worker->CanCollect())
        worker->ChangeState<WorkerStoreState>();
    else if (!worker->HasValidResource() && worker->NextResource())
        worker->ChangeState<WorkerWalkToResourceState>();
    const State* after =
        worker->GetStateMachine() != nullptr ? worker->GetStateMachine()->CurrentState() : nullptr;
    return after != before;
}

}  // namespace crownfield
