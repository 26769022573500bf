#pragma once

#include "military/army/BaseSoldierState.h"

namespace crownfield {

// A soldier at 0 health: it stands idle, swaps its body for the ragdoll, loses its navigation agent and
// is destroyed DESTROY_SECONDS of game time later.
class SoldierDieState : public BaseSoldierState {
public:
    static constexpr float DESTROY_SECONDS = 4.0f;

    void EnterState() override;
};

}  // namespace crownfield
