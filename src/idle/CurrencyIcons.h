#pragma once

#include <vector>

#include "engine/ui/IconArt.h"
#include "engine/ui/IconLibrary.h"

namespace IdleFramework {

// The pictures of the game's currencies, by the icon names their data assets carry: money (also
// "coin"), wood, food, iron, stone, soldiers ("swords"), crown ("kingdoms"), XP ("star").
const std::vector<engine::ui::IconArt>& CurrencyIcons();

// Adds them to the game's icon library; done once at start-up, before the interface is built.
void RegisterCurrencyIcons(engine::ui::IconLibrary& library);

}  // namespace IdleFramework
