/*
 * Converts plane vectors to and from Box2D's type, component by component, without scaling.
 */
#pragma once

#include <box2d/box2d.h>

#include "engine/math/Vector2.h"

namespace engine::physics {

inline b2Vec2 ToBox2d(Vector2 v) {
    return {v.x, v.y};
}

inline Vector2 FromBox2d(const b2Vec2& v) {
    return {v.x, v.y};
}

}  // namespace engine::physics
