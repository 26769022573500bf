#pragma once

#include "military/army/BaseSoldierState.h"

namespace crownfield {

// Fighting the current target: in reach the soldier stands and swings (its attack clip strikes), out of
// reach it follows. Without a valid target it goes back to its flag's defence or its formation.
//
// A soldier that attacks the hero is one of the battle manager's attackers while it does; leaving this
// state unregisters it unless its kingdom still defends its flag (the defence keeps it registered).
class SoldierAttackState : public BaseSoldierState {
public:
    void EnterState() override;
    void UpdateState() override;
    void ExitState() override;

    bool RemovesAttacker() const { return removeAttacker_; }

private:
    bool removeAttacker_ = false;
};

}  // namespace crownfield
