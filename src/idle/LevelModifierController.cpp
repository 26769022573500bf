/*
 * Holds a modifier at its curve's value for the player's current level, linked to the idle
 * manager's change event.
 */
#include "idle/LevelModifierController.h"

#include "engine/platform/Log.h"
#include "idle/IdleManager.h"

namespace IdleFramework {

void LevelModifierController::Awake() {
    ModifierController::Awake();
    IdleManager* manager = IdleManager::Instance();
    if (manager == nullptr) {
        engine::Log::Warning("[LevelModifierController] no idle manager when '" + Id() +
                             "' was created: it will not follow the player's level");
        return;
    }
    DependOn(managerLink_, manager->onInvalidate, manager->GetLifetime());
}

// The value is computed before the base step, so that step already works with the new one. Without
// a manager, level 0 is used.
void LevelModifierController::Validate() {
    const IdleManager* manager = IdleManager::Instance();
    currentModifier_ = curve_.Evaluate(manager != nullptr ? manager->CurrentLevel() : 0);
    ModifierController::Validate();
}

}  // namespace IdleFramework
