/*
 * Builds a capsule's outline on the ground plane: one circle when upright, or two end circles
 * joined by a box when lying down. Each setter reports the change so that a registered shape is
 * rebuilt.
 */
#include "engine/physics/CapsuleVolume.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/FootprintSizes.h"

namespace engine::physics {

void CapsuleVolume::SetRadius(float radius) {
    radius_ = radius;
    OnShapeChanged();
}

void CapsuleVolume::SetHeight(float height) {
    height_ = height;
    OnShapeChanged();
}

void CapsuleVolume::SetAxis(Axis axis) {
    axis_ = axis;
    OnShapeChanged();
}

Footprint CapsuleVolume::GetFootprint(Vector2 planarScale) const {
    Footprint footprint;
    if (axis_ == Axis::Y) {
        footprint.circles.push_back({Vector2::Zero(), ScaledRadius(radius_, planarScale)});
        return footprint;
    }
    const bool alongX = axis_ == Axis::X;
    const float lengthScale = alongX ? planarScale.x : planarScale.y;
    const float radius = ScaledExtent(radius_, alongX ? planarScale.y : planarScale.x);
    // The height includes the caps, so the radius comes off each half: height 2 and radius 0.5 at
    // scale 1 put the cap centres 0.5 from the middle. A height of two radii or less gives 0, and
    // a single circle is used.
    const float halfSegment = std::max(height_ * 0.5f * std::abs(lengthScale) - radius, 0.0f);
    if (halfSegment <= kMinimumExtent) {
        footprint.circles.push_back({Vector2::Zero(), radius});
        return footprint;
    }
    const Vector2 end = alongX ? Vector2{halfSegment, 0.0f} : Vector2{0.0f, halfSegment};
    footprint.circles.push_back({end, radius});
    footprint.circles.push_back({-end, radius});
    footprint.boxes.push_back(
        {Vector2::Zero(), alongX ? Vector2{halfSegment, radius} : Vector2{radius, halfSegment}});
    return footprint;
}

}  // namespace engine::physics
