/*
 * Scales window points to drawable pixels by way of fractions of the window, turning y over on the
 * way.
 */
#include "app/WindowGeometry.h"

namespace crownfield {

engine::Vector2 WindowGeometry::PointToPixels(float x, float y) const {
    // A window without a size would mean dividing by zero, so the point goes back unconverted, its
    // y not turned over.
    if (window.width <= 0 || window.height <= 0)
        return {x, y};
    return FractionToPixels(x / static_cast<float>(window.width), y / static_cast<float>(window.height));
}

// On an 800 by 600 drawable, (0.25, 0.25) becomes (200, 450).
engine::Vector2 WindowGeometry::FractionToPixels(float x, float y) const {
    return {x * static_cast<float>(drawable.width), (1.0f - y) * static_cast<float>(drawable.height)};
}

}  // namespace crownfield
