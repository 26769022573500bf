#pragma once

#include "resources/logistics/BaseWorkerState.h"

namespace crownfield {

// Swinging at the node: while within reach of a valid node the worker stands still and plays
// "Harvesting", whose event strikes the node (WorkerAnimationEvents). It walks back into reach when it
// drifted off, and goes idle when the node is spent, locked or gone.
class WorkerHarvestState : public BaseWorkerState {
public:
    void UpdateState() override;
};

}  // namespace crownfield
