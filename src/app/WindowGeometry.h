#pragma once

#include "app/CommandLine.h"
#include "engine/math/Vector2.h"

namespace crownfield {

// Converts the window system's coordinates (points, origin top-left) into the game's screen pixels
// (drawable pixels, origin bottom-left), which differ on a high-DPI display.
struct WindowGeometry {
    PixelSize window;
    PixelSize drawable;

    engine::Vector2 PointToPixels(float x, float y) const;
    // A finger's position given as fractions of the window, 0..1 from the top left.
    engine::Vector2 FractionToPixels(float x, float y) const;
};

}  // namespace crownfield
