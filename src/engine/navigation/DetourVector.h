#pragma once

#include "engine/math/Vector3.h"

namespace engine::navigation {

// A point in the float[3] form Recast and Detour take.
struct DetourVector {
    float xyz[3] = {0.0f, 0.0f, 0.0f};

    DetourVector() = default;
    explicit DetourVector(const Vector3& v) : xyz{v.x, v.y, v.z} {}

    Vector3 ToVector3() const { return FromArray(xyz); }
    static Vector3 FromArray(const float* xyz) { return {xyz[0], xyz[1], xyz[2]}; }
};

}  // namespace engine::navigation
