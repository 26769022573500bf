#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/TriggerVolume.h"

namespace engine::physics {

// A box around the centre, turned with its object; on the ground plane, the rectangle of its x and z
// sizes (its height is ignored). The sizes follow the object's scale.
class BoxVolume : public TriggerVolume {
public:
    const Vector3& GetSize() const { return size_; }
    void SetSize(const Vector3& size);

    Footprint GetFootprint(Vector2 planarScale) const override;

private:
    Vector3 size_ = Vector3::One();
};

}  // namespace engine::physics
