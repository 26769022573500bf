/*
 * Stores a new radius before calling OnShapeChanged, and describes the volume as a single circle
 * at offset zero, sized by ScaledRadius.
 */
#include "engine/physics/SphereVolume.h"

#include "engine/physics/FootprintSizes.h"

namespace engine::physics {

void SphereVolume::SetRadius(float radius) {
    radius_ = radius;
    OnShapeChanged();
}

Footprint SphereVolume::GetFootprint(Vector2 planarScale) const {
    Footprint footprint;
    footprint.circles.push_back({Vector2::Zero(), ScaledRadius(radius_, planarScale)});
    return footprint;
}

}  // namespace engine::physics
