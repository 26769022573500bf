/*
 * Makes the start of a fade-out the confirmation of a waiting level; an instant hide skips this
 * hook and so confirms nothing.
 */
#include "ui/LevelUpPopup.h"

#include "engine/core/World.h"
#include "idle/IdleManager.h"
#include "idle/InterfaceManager.h"

namespace crownfield {

void LevelUpPopup::OnWillHide() {
    PopupController<LevelUpPopup>::OnWillHide();
    if (auto* interface = GetWorld().FindObjectOfType<IdleFramework::InterfaceManager>())
        interface->ToggleLevelUpButton(false);
    IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance();
    if (idle == nullptr || !idle->IsLevelLocked())
        return;
    // Listeners run before the level rises, so they still see the old one.
    onLevelConfirmed.Invoke();
    idle->LevelUp();
}

}  // namespace crownfield
