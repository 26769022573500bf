/*
 * Entering sets the idle animation; each update then looks for a fight first and follows the hero
 * only when there is none. The only change of state made here is to the attack state.
 */
#include "military/army/SoldierDefendPlayerState.h"

#include "military/army/SoldierAttackState.h"
#include "military/army/SoldierController.h"
#include "player/PlayerController.h"

namespace crownfield {

void SoldierDefendPlayerState::EnterState() {
    if (SoldierController* soldier = Soldier())
        soldier->SetAnimationState(SoldierController::IDLE_TRIGGER);
}

void SoldierDefendPlayerState::UpdateState() {
    BaseSoldierState::UpdateState();
    SoldierController* soldier = Soldier();
    if (soldier == nullptr)
        return;
    if (soldier->HasValidTarget()) {
        soldier->ChangeState<SoldierAttackState>();
        return;
    }
    soldier->SetAnimationState(SoldierController::IDLE_TRIGGER);
    const PlayerController* player = Player();
    if (player == nullptr)
        return;
    const engine::Vector3 here = soldier->GetTransform().GetPosition();
    const engine::Vector3 hero = player->GetTransform().GetPosition();
    // The soldier's own position as destination makes it stand: with the hero 2.5 away it stays,
    // at 5 it walks. At exactly 3 it still walks.
    soldier->SetDestination(engine::Vector3::Distance(here, hero) < STAY_DISTANCE ? here : hero);
}

}  // namespace crownfield
