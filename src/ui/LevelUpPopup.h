#pragma once

#include "engine/core/Event.h"
#include "ui/PopupController.h"

namespace crownfield {

// The level-up dialog, opened from the heads-up level-up button. Its closing confirms the level that is
// waiting: when it starts to hide, the button goes and the idle manager raises the level.
class LevelUpPopup : public PopupController<LevelUpPopup> {
public:
    // Raised when the closing confirms a locked level, just before the level rises. The level binds the
    // level reward here, to the confirmation, so a level reached before a quit and confirmed after the
    // restart is paid once, when it is confirmed.
    engine::Event<> onLevelConfirmed;

protected:
    void OnWillHide() override;
};

}  // namespace crownfield
