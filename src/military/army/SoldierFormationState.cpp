/*
 * Each update tests the flag, then the target, and only then handles the walk to the slot. A
 * change of state returns at once, so the idle trigger and destination are not set after it.
 */
#include "military/army/SoldierFormationState.h"

#include "engine/core/Transform.h"
#include "military/army/SoldierAttackState.h"
#include "military/army/SoldierController.h"
#include "military/army/SoldierDefendFlagState.h"

namespace crownfield {

void SoldierFormationState::UpdateState() {
    BaseSoldierState::UpdateState();
    SoldierController* soldier = Soldier();
    if (soldier == nullptr)
        return;
    // Comes before the target check: a soldier with both goes through the defend state, which
    // registers enemies as attackers before it lets them fight.
    if (soldier->DefendingFlag) {
        soldier->ChangeState<SoldierDefendFlagState>();
        return;
    }
    if (soldier->HasValidTarget()) {
        soldier->ChangeState<SoldierAttackState>();
        return;
    }
    const engine::Vector3 here = soldier->GetTransform().GetPosition();
    soldier->SetAnimationState(SoldierController::IDLE_TRIGGER);
    if (engine::Vector3::Distance(here, soldier->FormationPosition()) < STAY_DISTANCE)
        soldier->SetDestination(here);
    else
        soldier->SetDestination(soldier->FormationPosition());
}

}  // namespace crownfield
