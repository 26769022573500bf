#pragma once

#include <algorithm>

#include "engine/math/Vector2.h"

namespace engine::ui {

// An axis-aligned rectangle: its bottom-left corner and its size (y up).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    static constexpr Rect FromMinMax(Vector2 min, Vector2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    // The point at normalised coordinates (0,0 = bottom left, 1,1 = top right).
    constexpr Vector2 PointAt(Vector2 normalized) const {
        return {x + width * normalized.x, y + height * normalized.y};
    }

    // Edges count as inside.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    static Rect Intersect(const Rect& a, const Rect& b) {
        Vector2 min{std::max(a.x, b.x), std::max(a.y, b.y)};
        Vector2 max{std::min(a.XMax(), b.XMax()), std::min(a.YMax(), b.YMax())};
        return FromMinMax(min, {std::max(min.x, max.x), std::max(min.y, max.y)});
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine::ui
