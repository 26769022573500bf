#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::render {

// Where a camera stands, where it looks and how wide it sees.
struct CameraPose {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 50.0f;

    static CameraPose Lerp(const CameraPose& from, const CameraPose& to, float t) {
        return {Vector3::Lerp(from.position, to.position, t),
                Quaternion::Slerp(from.rotation, to.rotation, t),
                from.fieldOfView + (to.fieldOfView - from.fieldOfView) * t};
    }
};

}  // namespace engine::render
