#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine::physics {

// A solid piece of scenery that character movers cannot pass: a box (its x and z sizes, turned with the
// object) or a circle. It takes no part in trigger reports; overlap queries and rays see it.
class BlockerVolume : public Collider {
public:
    enum class Shape { Box, Circle };

    Shape GetShape() const { return shape_; }
    void SetShape(Shape shape);
    const Vector3& GetSize() const { return size_; }
    void SetSize(const Vector3& size);
    float GetRadius() const { return radius_; }
    void SetRadius(float radius);

    bool IsSolid() const override { return true; }
    Footprint GetFootprint(Vector2 planarScale) const override;

private:
    Shape shape_ = Shape::Box;
    Vector3 size_ = Vector3::One();
    float radius_ = 0.5f;
};

}  // namespace engine::physics
