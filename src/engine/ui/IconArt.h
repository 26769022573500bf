#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/IconPainter.h"

namespace engine::ui {

// One icon of the game's set: the names it answers to and how to paint it.
struct IconArt {
    std::vector<std::string_view> names;
    void (*paint)(IconPainter& painter);
};

// Currencies (coin, wood, food, iron, stone, soldiers, crown, XP star) and interface symbols (settings
// gear, close cross, arrow, lock, haptics), all from simple shapes.
const std::vector<IconArt>& GameIcons();
// The checkerboard shown for a name the set does not have.
void PaintPlaceholder(IconPainter& painter);

}  // namespace engine::ui
