#pragma once

#include "military/army/BaseSoldierState.h"

namespace crownfield {

// An enemy soldier while its kingdom's flag is being captured: it registers as an attacker of the hero
// every frame, fights any valid target, and otherwise goes to the hero (standing once within
// STAY_DISTANCE). When the defence ends it goes back to its formation and stops being an attacker.
class SoldierDefendFlagState : public BaseSoldierState {
public:
    static constexpr float STAY_DISTANCE = 1.0f;

    void EnterState() override {}
    void UpdateState() override;
    void ExitState() override;
};

}  // namespace crownfield
