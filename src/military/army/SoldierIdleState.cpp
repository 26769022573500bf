/*
 * Works once, on entry: it drops the target, then makes the soldier's own position its destination
 * so that it stops.
 */
#include "military/army/SoldierIdleState.h"

#include "military/army/SoldierController.h"

namespace crownfield {

void SoldierIdleState::EnterState() {
    SoldierController* soldier = Soldier();
    if (soldier == nullptr)
        return;
    soldier->ClearTarget();
    soldier->SetDestination(soldier->GetTransform().GetPosition());
    soldier->SetAnimationState(SoldierController::IDLE_TRIGGER);
}

}  // namespace crownfield
