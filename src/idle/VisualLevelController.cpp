/*
 * Feeds the idle manager's level into the base class's range check and repeats that check on two
 * manager events, subscribed from enable to disable. Without a manager the level counts as 0 and
 * nothing is subscribed.
 */
#include "idle/VisualLevelController.h"

#include "engine/core/Handle.h"
#include "idle/IdleManager.h"

namespace IdleFramework {

int VisualLevelController::CurrentLevel() const {
    const IdleManager* manager = IdleManager::Instance();
    return manager != nullptr ? manager->CurrentLevel() : 0;
}

void VisualLevelController::OnEnable() {
    IdleManager* manager = IdleManager::Instance();
    if (manager == nullptr)
        return;
    // Captures a handle instead of a bare pointer, so each call first checks that the component
    // still exists.
    auto refresh = [self = engine::Handle<VisualLevelController>(this)] {
        if (VisualLevelController* visual = self.Get())
            visual->UpdateState();
    };
    levelUpLink_.Subscribe(manager->onLevelUp, manager->GetLifetime(), GetLifetime(), refresh);
    invalidateLink_.Subscribe(manager->onInvalidate, manager->GetLifetime(), GetLifetime(), refresh);
}

void VisualLevelController::OnDisable() {
    levelUpLink_.Unsubscribe();
    invalidateLink_.Unsubscribe();
}

}  // namespace IdleFramework
