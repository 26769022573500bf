#pragma once

#include "engine/math/Vector3.h"
#include "resources/logistics/BaseWorkerState.h"

namespace crownfield {

// Carrying the load home: on entry the worker picks an unloading point from the storage and heads for
// it at once. Once there it unloads what fits and goes idle (a remainder still at the limit sends it
// straight back to storing); at a full storage it waits at its point until room frees. A load that
// dropped below the limit meanwhile sends it idle.
class WorkerStoreState : public BaseWorkerState {
public:
    void EnterState() override;
    void UpdateState() override;

    const engine::Vector3& StorePosition() const { return storePosition_; }

private:
    engine::Vector3 storePosition_;
};

}  // namespace crownfield
