/*
 * Forwards each request to the popup instance that exists at that moment. Without one, the show
 * calls do nothing and the hidden event is null, so callers must test it.
 */
#include "ui/HeadsUpDialogs.h"

#include "ui/LevelUpPopup.h"
#include "ui/SettingsPopup.h"

namespace crownfield {

engine::Event<>* HeadsUpDialogs::LevelUpDialogHidden() {
    LevelUpPopup* popup = LevelUpPopup::Instance();
    return popup != nullptr ? &popup->onHide : nullptr;
}

void HeadsUpDialogs::ShowLevelUpDialog() {
    if (LevelUpPopup* popup = LevelUpPopup::Instance())
        popup->Show();
}

void HeadsUpDialogs::ShowSettingsDialog() {
    if (SettingsPopup* popup = SettingsPopup::Instance())
        popup->Show();
}

}  // namespace crownfield
