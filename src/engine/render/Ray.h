#pragma once

#include <cmath>
#include <optional>

#include "engine/math/Vector3.h"

namespace engine::render {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Where the ray meets the horizontal plane y = `height` in front of its origin; nothing when it runs
// parallel to the plane or points away from it.
inline std::optional<Vector3> IntersectGroundPlane(const Ray& ray, float height = 0.0f) {
    if (std::fabs(ray.direction.y) < 1e-6f)
        return std::nullopt;
    float distance = (height - ray.origin.y) / ray.direction.y;
    if (distance < 0.0f)
        return std::nullopt;
    Vector3 hit = ray.GetPoint(distance);
    hit.y = height;
    return hit;
}

}  // namespace engine::render
