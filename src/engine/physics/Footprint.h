#pragma once

#include <array>
#include <cstddef>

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

// A few shapes kept in place: a collider's footprint is made again whenever its object's scale changes,
// which an animated object does every frame, so making one must not allocate. A footprint holds at most
// kCapacity circles and kCapacity boxes; more are left out (the colliders make at most two of each).
template <class Shape>
class FootprintShapes {
public:
    static constexpr size_t kCapacity = 4;

    void push_back(const Shape& shape) {
        if (count_ < kCapacity)
            shapes_[count_++] = shape;
    }
    const Shape* begin() const { return shapes_.data(); }
    const Shape* end() const { return shapes_.data() + count_; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    std::array<Shape, kCapacity> shapes_{};
    size_t count_ = 0;
};

struct Footprint {
    FootprintShapes<FootprintCircle> circles;
    FootprintShapes<FootprintBox> boxes;
};

}  // namespace engine::physics
