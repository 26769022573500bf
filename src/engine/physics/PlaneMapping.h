#pragma once

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::physics {

// The game is 3D with y up; everything that collides lives on the ground plane, whose x and y are the
// world's x and z.
inline Vector2 ToPlane(const Vector3& world) {
    return {world.x, world.z};
}

inline Vector3 FromPlane(Vector2 plane, float height) {
    return {plane.x, height, plane.y};
}

// The turn of `rotation` about the world's up axis as a counter-clockwise plane angle in radians: the
// angle at which the object's local x axis lies on the plane.
inline float PlaneAngle(const Quaternion& rotation) {
    Vector3 right = rotation * Vector3::Right();
    if (right.x * right.x + right.z * right.z < 1e-12f)
        return 0.0f;
    return std::atan2(right.z, right.x);
}

}  // namespace engine::physics
