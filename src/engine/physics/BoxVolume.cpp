/*
 * Describes the volume as one rectangle on the ground plane, with half extents from its x and z
 * sizes, and has it rebuilt when the size changes.
 */
#include "engine/physics/BoxVolume.h"

#include "engine/physics/FootprintSizes.h"

namespace engine::physics {

void BoxVolume::SetSize(const Vector3& size) {
    size_ = size;
    OnShapeChanged();
}

Footprint BoxVolume::GetFootprint(Vector2 planarScale) const {
    Footprint footprint;
    footprint.boxes.push_back(
        {Vector2::Zero(),
         {ScaledExtent(size_.x * 0.5f, planarScale.x), ScaledExtent(size_.z * 0.5f, planarScale.y)}});
    return footprint;
}

}  // namespace engine::physics
