#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace engine::physics {

// The outline of a collider on the ground plane, in its object's frame: plane x is the object's local x,
// plane y its local z. A shape is the union of its circles and boxes.
struct FootprintCircle {
    Vector2 centre;
    float radius = 0.0f;
};

struct FootprintBox {
    Vector2 centre;
    Vector2 halfExtents;
};

struct Footprint {
    std::vector<FootprintCircle> circles;
    std::vector<FootprintBox> boxes;
};

}  // namespace engine::physics
