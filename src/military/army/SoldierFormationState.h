#pragma once

#include "military/army/BaseSoldierState.h"

namespace crownfield {

// Waiting in the formation: a soldier whose kingdom defends its flag goes to defend it, one with a
// valid target attacks, and otherwise it walks back to its slot (or stays, once within STAY_DISTANCE).
class SoldierFormationState : public BaseSoldierState {
public:
    static constexpr float STAY_DISTANCE = 0.1f;

    void UpdateState() override;
};

}  // namespace crownfield
