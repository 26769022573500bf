#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/Vector2.h"

namespace engine::physics {

// Shapes never shrink to nothing: Box2D needs a real extent.
constexpr float kMinimumExtent = 0.001f;

inline float ScaledRadius(float radius, Vector2 planarScale) {
    return std::max(radius * std::max(std::abs(planarScale.x), std::abs(planarScale.y)), kMinimumExtent);
}

inline float ScaledExtent(float extent, float scale) {
    return std::max(extent * std::abs(scale), kMinimumExtent);
}

}  // namespace engine::physics
