#pragma once

#include "agents/State.h"
#include "engine/core/Handle.h"
#include "resources/logistics/WorkerController.h"

namespace crownfield {

// The base of the worker's four states: it finds the worker on its own object on first use and keeps
// it. Its check runs first in every state's frame: a full load sends the worker to store; otherwise a
// worker without a valid node looks for the next one (one node of the storage a frame) and walks to it
// when it is valid. The states step no further in a frame in which the check switched them: the new
// state takes over at once (the worker's machine changes without a pause).
class BaseWorkerState : public State {
public:
    WorkerController* Worker();

    void UpdateState() override { CheckLoadAndNode(); }

protected:
    // The check above; true when it switched the state.
    bool CheckLoadAndNode();

private:
    engine::Handle<WorkerController> worker_;
};

}  // namespace crownfield
