/*
 * Each update runs the base step, then works down a fixed order: registration with the battle
 * manager, a valid target, the end of the defence, and last the walk to the hero. The first change
 * of state ends the update. DefendingFlag, kept on the soldier, decides both the registration and
 * whether leaving the state undoes it.
 */
#include "military/army/SoldierDefendFlagState.h"

#include "engine/core/SceneObject.h"
#include "military/army/BattleManager.h"
#include "military/army/SoldierAttackState.h"
#include "military/army/SoldierController.h"
#include "military/army/SoldierFormationState.h"
#include "player/PlayerController.h"

namespace crownfield {

void SoldierDefendFlagState::UpdateState() {
    BaseSoldierState::UpdateState();
    SoldierController* soldier = Soldier();
    if (soldier == nullptr)
        return;
    // Done before the target check, so a soldier that leaves for the attack state in this same
    // update is registered first.
    if (soldier->DefendingFlag && !soldier->IsFriendly() && soldier->GetObject().IsActiveInHierarchy()) {
        if (BattleManager* battle = BattleManager::In(GetWorld()))
            battle->AddAttacker(*soldier);
    }
    if (soldier->HasValidTarget()) {
        soldier->ChangeState<SoldierAttackState>();
        return;
    }
    if (!soldier->DefendingFlag) {
        soldier->ChangeState<SoldierFormationState>();
        return;
    }
    soldier->SetAnimationState(SoldierController::IDLE_TRIGGER);
    const engine::Vector3 here = soldier->GetTransform().GetPosition();
    const PlayerController* player = Player();
    if (player == nullptr)
        return;
    const engine::Vector3 hero = player->GetTransform().GetPosition();
    soldier->SetDestination(engine::Vector3::Distance(here, hero) < STAY_DISTANCE ? here : hero);
}

void SoldierDefendFlagState::ExitState() {
    SoldierController* soldier = Soldier();
    // A soldier that leaves to attack while the flag is still defended stays registered.
    if (soldier == nullptr || soldier->DefendingFlag || soldier->IsFriendly())
        return;
    if (BattleManager* battle = BattleManager::In(GetWorld()))
        battle->RemoveAttacker(*soldier);
}

}  // namespace crownfield
