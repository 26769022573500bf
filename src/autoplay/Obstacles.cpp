#include "autoplay/Obstacles.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BlockerVolume.h"

namespace crownfield {

namespace {

// How far from straight out of an obstacle a hero touching it walks: nearly along its rim.
constexpr float kSlideAngle = 1.2566371f;  // 72 degrees

engine::Vector3 Turned(const engine::Vector3& v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.z * s, 0.0f, v.x * s + v.z * c};
}

// The z of the cross product on the ground: positive when `b` lies to the left of `a` (counter-clockwise).
float Cross(const engine::Vector3& a, const engine::Vector3& b) {
    return a.x * b.z - a.z * b.x;
}

float Dot(const engine::Vector3& a, const engine::Vector3& b) {
    return a.x * b.x + a.z * b.z;
}

}  // namespace

Obstacles Obstacles::Of(const engine::World& world) {
    using engine::physics::BlockerVolume;
    std::vector<Circle> circles;
    for (const BlockerVolume* blocker : world.FindObjectsOfType<BlockerVolume>()) {
        if (!blocker->IsActiveAndEnabled())
            continue;
        const engine::Vector3 scale = blocker->GetTransform().GetLossyScale();
        const float planar = std::max(std::abs(scale.x), std::abs(scale.z));
        float radius = 0.0f;
        if (blocker->GetShape() == BlockerVolume::Shape::Circle) {
            radius = blocker->GetRadius() * planar;
        } else {
            const float x = blocker->GetSize().x * std::abs(scale.x);
            const float z = blocker->GetSize().z * std::abs(scale.z);
            if (std::max(x, z) > WALL_LENGTH)
                continue;
            radius = 0.5f * std::sqrt(x * x + z * z);
        }
        circles.push_back({blocker->GetTransform().GetPosition(), radius});
    }
    return Obstacles(std::move(circles));
}

std::vector<engine::Vector3> Obstacles::WaysAround(const engine::Vector3& from,
                                                   const engine::Vector3& direction, float distance) const {
    const float ahead = std::min(distance, LOOK_AHEAD);
    const Circle* first = nullptr;
    float firstAlong = 0.0f;
    for (const Circle& circle : circles_) {
        const float grown = circle.radius + HERO_RADIUS + CLEARANCE;
        const engine::Vector3 toCentre{circle.centre.x - from.x, 0.0f, circle.centre.z - from.z};
        const float along = Dot(toCentre, direction);
        if (along <= 0.0f)
            continue;  // behind, or beside and walked away from
        // The point of the way ahead nearest the centre; a goal inside the obstacle's room is reached as
        // near as the obstacle lets, not walked around.
        const float nearest = std::min(along, ahead);
        const engine::Vector3 closest{direction.x * nearest - toCentre.x, 0.0f,
                                      direction.z * nearest - toCentre.z};
        const engine::Vector3 goal{direction.x * distance - toCentre.x, 0.0f,
                                   direction.z * distance - toCentre.z};
        if (closest.SqrMagnitude() >= grown * grown || goal.SqrMagnitude() < grown * grown)
            continue;
        if (first == nullptr || along < firstAlong) {
            first = &circle;
            firstAlong = along;
        }
    }
    if (first == nullptr)
        return {};
    const float grown = first->radius + HERO_RADIUS + CLEARANCE;
    const engine::Vector3 toCentre{first->centre.x - from.x, 0.0f, first->centre.z - from.z};
    const float gap = std::sqrt(toCentre.SqrMagnitude());
    // Pass on the side away from the centre first: an obstacle to the left of the way is passed on the
    // right; the other side is the second choice (a wall may stand on the first).
    const float side = Cross(direction, toCentre) > 0.0f ? -1.0f : 1.0f;
    if (gap <= grown) {
        // Touching: slide along it, turned from straight away from its middle towards the way on.
        const engine::Vector3 out = toCentre * (-1.0f / std::max(gap, 1e-4f));
        return {Turned(out, -side * kSlideAngle), Turned(out, side * kSlideAngle)};
    }
    const float tangent = std::asin(std::clamp(grown / gap, 0.0f, 1.0f));
    const engine::Vector3 towards = toCentre * (1.0f / gap);
    return {Turned(towards, side * tangent), Turned(towards, -side * tangent)};
}

}  // namespace crownfield
