#pragma once

#include "engine/math/Vector3.h"
#include "resources/logistics/BaseWorkerState.h"

namespace crownfield {

// Walking to the current node: on entry the worker picks a harvest point by the node; every frame it
// walks to the walkable point below it (showing "Idle": the walk comes from the "Speed" parameter),
// starts harvesting once within reach, and goes idle when the node is no longer valid.
class WorkerWalkToResourceState : public BaseWorkerState {
public:
    void EnterState() override;
    void UpdateState() override;

    const engine::Vector3& HarvestPosition() const { return harvestPosition_; }

private:
    engine::Vector3 harvestPosition_;
};

}  // namespace crownfield
