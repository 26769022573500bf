/*
 * Holds a blocker's shape and sizes and turns them into a single circle or box on the ground
 * plane. Every setter ends in OnShapeChanged, so a registered blocker is rebuilt.
 */
#include "engine/physics/BlockerVolume.h"

#include "engine/physics/FootprintSizes.h"

namespace engine::physics {

void BlockerVolume::SetShape(Shape shape) {
    shape_ = shape;
    OnShapeChanged();
}

void BlockerVolume::SetSize(const Vector3& size) {
    size_ = size;
    OnShapeChanged();
}

void BlockerVolume::SetRadius(float radius) {
    radius_ = radius;
    OnShapeChanged();
}

Footprint BlockerVolume::GetFootprint(Vector2 planarScale) const {
    Footprint footprint;
    if (shape_ == Shape::Circle) {
        footprint.circles.push_back({Vector2::Zero(), ScaledRadius(radius_, planarScale)});
    } else {
        // Half extents are scaled per axis: size_.x 4 at an x scale of 0.5 gives 1.
        footprint.boxes.push_back(
            {Vector2::Zero(),
             {ScaledExtent(size_.x * 0.5f, planarScale.x), ScaledExtent(size_.z * 0.5f, planarScale.y)}});
    }
    return footprint;
}

}  // namespace engine::physics
