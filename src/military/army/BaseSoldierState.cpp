/*
 * Looks up the soldier and the hero when they are first asked for, and repeats a lookup that found
 * nothing at the next call.
 */
#include "military/army/BaseSoldierState.h"

#include "engine/core/SingleInstance.h"
#include "game/GameManager.h"
#include "military/army/SoldierAttackState.h"
#include "military/army/SoldierController.h"
#include "player/PlayerController.h"

namespace crownfield {

SoldierController* BaseSoldierState::Soldier() {
    if (!soldier_)
        soldier_ = GetObject().GetComponent<SoldierController>();
    return soldier_.Get();
}

PlayerController* BaseSoldierState::Player() {
    if (!player_) {
        if (const GameManager* game = engine::SingleInstance<GameManager>::In(GetWorld()))
            player_ = game->Player();
    }
    return player_.Get();
}

void BaseSoldierState::UpdateState() {
    SoldierController* soldier = Soldier();
    // The order of the tests matters: only an existing, living soldier is asked for a target, so a
    // dead one never changes to the attack here.
    if (soldier != nullptr && !soldier->IsDead() && soldier->NextTarget())
        soldier->ChangeState<SoldierAttackState>();
}

}  // namespace crownfield
