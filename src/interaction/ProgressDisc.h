#pragma once

#include "engine/core/Component.h"

namespace crownfield {

// A flat disc on the ground drawn from 0 degrees round to an end angle, on the mesh renderer of its
// object: the fill of a progress circle.
class ProgressDisc : public engine::Component {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float EndAngle() const { return endAngle_; }
    // Degrees, 0..360; the renderer's mesh follows at once.
    void SetEndAngle(float degrees);

protected:
    void Awake() override { Rebuild(); }

private:
    void Rebuild();

    float radius_ = 5.0f;
    float endAngle_ = 360.0f;
};

}  // namespace crownfield
