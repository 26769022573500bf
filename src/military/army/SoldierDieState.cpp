/*
 * All the work happens once, on entry, and each part of the soldier is optional, so a missing one
 * is skipped.
 */
#include "military/army/SoldierDieState.h"

#include "engine/core/World.h"
#include "military/army/SoldierController.h"

namespace crownfield {

void SoldierDieState::EnterState() {
    SoldierController* soldier = Soldier();
    if (soldier == nullptr)
        return;
    // Set while the character is still active, because the next step switches that object off.
    soldier->SetAnimationState(SoldierController::IDLE_TRIGGER);
    if (engine::SceneObject* body = soldier->Character())
        body->SetActive(false);
    if (engine::SceneObject* ragdoll = soldier->Ragdoll())
        ragdoll->SetActive(true);
    if (engine::navigation::NavigationAgent* agent = soldier->Agent())
        GetWorld().Destroy(*agent);
    GetWorld().Destroy(soldier->GetObject(), DESTROY_SECONDS);
}

}  // namespace crownfield
