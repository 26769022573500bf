#pragma once

#include "engine/core/Event.h"

namespace IdleFramework {

// The dialogs the economy's interface opens. They sit above the economy (the level-up dialog calls back
// into the idle manager), so the economy reaches them only through this. The game sets one on each
// interface manager; without one the level-up and settings buttons do nothing.
class IDialogOpener {
public:
    virtual ~IDialogOpener() = default;

    // The level-up dialog's event raised when it has finished fading out; nullptr without that dialog.
    // The event lives as long as the dialog.
    virtual engine::Event<>* LevelUpDialogHidden() = 0;
    // Each does nothing when its dialog is missing.
    virtual void ShowLevelUpDialog() = 0;
    virtual void ShowSettingsDialog() = 0;
};

}  // namespace IdleFramework
