#pragma once

#include "engine/physics/TriggerVolume.h"

namespace engine::physics {

// A capsule around the centre: `height` is its whole length, caps included, along a local axis. An
// upright capsule (the default, like a standing character) covers a circle of its radius on the ground
// plane; one lying along x or z covers a rounded strip.
class CapsuleVolume : public TriggerVolume {
public:
    enum class Axis { X, Y, Z };

    float GetRadius() const { return radius_; }
    void SetRadius(float radius);
    float GetHeight() const { return height_; }
    void SetHeight(float height);
    Axis GetAxis() const { return axis_; }
    void SetAxis(Axis axis);

    Footprint GetFootprint(Vector2 planarScale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis axis_ = Axis::Y;
};

}  // namespace engine::physics
