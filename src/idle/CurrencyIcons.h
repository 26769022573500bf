#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/IconArt.h"
#include "engine/ui/IconLibrary.h"

namespace IdleFramework {

// The pictures of the game's currencies, by the icon names their data assets carry: money (also
// "coin"), wood, food, iron, stone, soldiers ("swords"), crown ("kingdoms"), XP ("star"), the
// unlocked-tile count ("tile", a square of land) and houses ("house", a cottage).
const std::vector<engine::ui::IconArt>& CurrencyIcons();

// Whether `name` is one of the currency icons' names (aliases included).
bool IsCurrencyIcon(std::string_view name);
// Every currency icon's name, aliases included, comma-separated in registration order: for messages.
std::string CurrencyIconNames();

// Adds them to the game's icon library; done once at start-up, before the interface is built.
void RegisterCurrencyIcons(engine::ui::IconLibrary& library);

}  // namespace IdleFramework
