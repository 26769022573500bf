#pragma once

#include "military/army/BaseSoldierState.h"

namespace crownfield {

// Standing still, with no target: the soldier forgets what it fought and stops. It leaves only when the
// base step finds a new target. Nothing of the game enters it; it is there for scripted scenes.
class SoldierIdleState : public BaseSoldierState {
public:
    void EnterState() override;
};

}  // namespace crownfield
