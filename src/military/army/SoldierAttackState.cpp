#include "military/army/SoldierAttackState.h"

#include "military/army/BattleManager.h"
#include "military/army/SoldierController.h"
#include "military/army/SoldierDefendFlagState.h"
#include "military/army/SoldierFormationState.h"
#include "player/PlayerController.h"

namespace crownfield {

void SoldierAttackState::EnterState() {
    SoldierController* soldier = Soldier();
    const DamageableCharacter* target = soldier != nullptr ? soldier->CurrentTarget() : nullptr;
    if (target == nullptr || target->GetObject().GetComponent<PlayerController>() == nullptr)
        return;
    if (BattleManager* battle = BattleManager::In(GetWorld()))
        battle->AddAttacker(*soldier);
    removeAttacker_ = true;
}

void SoldierAttackState::UpdateState() {
    BaseSoldierState::UpdateState();
    SoldierController* soldier = Soldier();
    if (soldier == nullptr)
        return;
    if (!soldier->HasValidTarget()) {
        if (soldier->DefendingFlag)
            soldier->ChangeState<SoldierDefendFlagState>();
        else
            soldier->ChangeState<SoldierFormationState>();
        return;
    }
    if (soldier->CanAttack()) {
        soldier->SetDestination(soldier->GetTransform().GetPosition());
        soldier->SetAnimationState(SoldierController::ATTACK_TRIGGER);
    } else {
        soldier->SetAnimationState(SoldierController::IDLE_TRIGGER);
        soldier->SetDestination(soldier->CurrentTarget()->GetTransform().GetPosition());
    }
}

// Whatever it fought, a soldier leaving the attack attacks the hero no more: unless its flag's defence
// holds it, it is no attacker. (A defender that turned on a recruit and then lost its defence would
// otherwise stay registered and the troops would never be dismissed.)
void SoldierAttackState::ExitState() {
    removeAttacker_ = false;
    SoldierController* soldier = Soldier();
    if (soldier == nullptr || soldier->DefendingFlag)
        return;
    if (BattleManager* battle = BattleManager::In(GetWorld()))
        battle->RemoveAttacker(*soldier);
}

}  // namespace crownfield
