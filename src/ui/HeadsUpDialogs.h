#pragma once

#include "idle/IDialogOpener.h"

namespace crownfield {

// The dialogs the economy's heads-up display opens: the registered level-up and settings popups of the
// running game, looked up at each request (a dialog built after the display, or rebuilt, is found).
class HeadsUpDialogs final : public IdleFramework::IDialogOpener {
public:
    engine::Event<>* LevelUpDialogHidden() override;
    void ShowLevelUpDialog() override;
    void ShowSettingsDialog() override;
};

}  // namespace crownfield
