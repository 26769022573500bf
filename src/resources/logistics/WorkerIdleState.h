#pragma once

#include "resources/logistics/BaseWorkerState.h"

namespace crownfield {

// Standing about: the worker lets go of its node and plays "Idle". It keeps walking to where it was
// heading and stops there; the base check takes it on (to store, or to the next node).
class WorkerIdleState : public BaseWorkerState {
public:
    void EnterState() override;
};

}  // namespace crownfield
