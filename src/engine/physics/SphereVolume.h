#pragma once

#include "engine/physics/TriggerVolume.h"

namespace engine::physics {

// A sphere around the centre; on the ground plane, a circle. The radius follows the larger of the
// object's x and z scales.
class SphereVolume : public TriggerVolume {
public:
    float GetRadius() const { return radius_; }
    void SetRadius(float radius);

    Footprint GetFootprint(Vector2 planarScale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine::physics
