#pragma once

#include "military/army/BaseSoldierState.h"

namespace crownfield {

// One of the player's soldiers while the hero is attacked: it fights any valid target and otherwise
// keeps to the hero, standing while within STAY_DISTANCE of it.
class SoldierDefendPlayerState : public BaseSoldierState {
public:
    static constexpr float STAY_DISTANCE = 3.0f;

    void EnterState() override;
    void UpdateState() override;
};

}  // namespace crownfield
