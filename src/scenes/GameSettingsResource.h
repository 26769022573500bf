#pragma once

namespace crownfield {

// Lets GameSettings::Instance() load its asset from content/ ("GameSettings" -> content/GameSettings.json).
void InstallGameSettingsLoader();

}  // namespace crownfield
