#include "autoplay/Obstacles.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BlockerVolume.h"

namespace crownfield {

namespace {

// How far from straight out of an obstacle a hero touching it walks: nearly along its rim.
constexpr float kSlideAngle = 1.2566371f;  // 72 degrees
constexpr float kPi = 3.14159265f;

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

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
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

float Obstacles::Room(const Circle& circle) {
    return circle.radius + HERO_RADIUS + CLEARANCE;
}

std::vector<const Obstacles::Circle*> Obstacles::Cluster(const Circle& first,
                                                         const engine::Vector3& goal) const {
    std::vector<const Circle*> cluster{&first};
    // Places to keep out of can be walked through at a price: a row of them, or one beside a trunk, is
    // no wall, and the way goes around each on its own.
    if (first.owner != nullptr)
        return cluster;
    for (size_t next = 0; next < cluster.size(); ++next) {
        const Circle& member = *cluster[next];
        for (const Circle& circle : circles_) {
            if (circle.owner != nullptr ||
                std::find(cluster.begin(), cluster.end(), &circle) != cluster.end())
                continue;
            // A circle the way ends in is walked into as far as it lets, not around.
            if (FlatDistance(circle.centre, goal) < Room(circle))
                continue;
            if (FlatDistance(circle.centre, member.centre) < Room(circle) + Room(member))
                cluster.push_back(&circle);
        }
    }
    return cluster;
}

std::vector<engine::Vector3> Obstacles::WaysAround(const engine::Vector3& from,
                                                   const engine::Vector3& direction, float distance) const {
    const float ahead = std::min(distance, LOOK_AHEAD);
    const engine::Vector3 goal{from.x + direction.x * distance, from.y, from.z + direction.z * distance};
    const Circle* first = nullptr;
    float firstAlong = 0.0f;
    for (const Circle& circle : circles_) {
        const float grown = Room(circle);
        const engine::Vector3 toCentre{circle.centre.x - from.x, 0.0f, circle.centre.z - from.z};
        const float along = Dot(toCentre, direction);
        if (along <= 0.0f)
            continue;  // behind, or beside and walked away from
        // The point of the way ahead nearest the centre; a goal inside the obstacle's room is reached as
        // near as the obstacle lets, not walked around.
        const float nearest = std::min(along, ahead);
        const engine::Vector3 closest{direction.x * nearest - toCentre.x, 0.0f,
                                      direction.z * nearest - toCentre.z};
        if (closest.SqrMagnitude() >= grown * grown || FlatDistance(circle.centre, goal) < grown)
            continue;
        if (first == nullptr || along < firstAlong) {
            first = &circle;
            firstAlong = along;
        }
    }
    if (first == nullptr)
        return {};
    // Obstacles closer together than the hero is wide are one: the way goes around all of them. Each
    // spans the angles, seen from `from`, that a way must not take (a touched one nearly all but the way
    // straight back out, so the hero slides along its rim); the ways pass the union's two edges.
    float left = 0.0f;
    float right = 0.0f;
    for (const Circle* circle : Cluster(*first, goal)) {
        const engine::Vector3 toCentre{circle->centre.x - from.x, 0.0f, circle->centre.z - from.z};
        const float gap = std::sqrt(toCentre.SqrMagnitude());
        const float centre = std::atan2(Cross(direction, toCentre), Dot(direction, toCentre));
        const float halfWidth =
            gap <= Room(*circle) ? kPi - kSlideAngle : std::asin(std::clamp(Room(*circle) / gap, 0.0f, 1.0f));
        left = std::max(left, centre + halfWidth);
        right = std::min(right, centre - halfWidth);
    }
    // The side that turns less first; the other side is the second choice (a wall may stand on the first).
    if (left < -right)
        return {Turned(direction, left), Turned(direction, right)};
    return {Turned(direction, right), Turned(direction, left)};
}

}  // namespace crownfield
