#pragma once

#include "ui/PopupController.h"

namespace crownfield {

// The settings dialog, opened from the heads-up settings button; its switches are buttons with their own
// components (the haptics switch).
class SettingsPopup : public PopupController<SettingsPopup> {};

}  // namespace crownfield
