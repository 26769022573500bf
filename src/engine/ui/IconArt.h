#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/IconPainter.h"

namespace engine::ui {

// One icon: the names it answers to (the first is its own, the others aliases) and how to paint it.
// The names must outlive the registration (string literals).
struct IconArt {
    std::vector<std::string_view> names;
    void (*paint)(IconPainter& painter) = nullptr;
};

// The interface symbols every game may use, from simple shapes: settings gear, close cross, arrow,
// lock, haptics.
const std::vector<IconArt>& InterfaceIcons();
// The checkerboard shown for a name the library does not have.
void PaintPlaceholder(IconPainter& painter);

}  // namespace engine::ui
