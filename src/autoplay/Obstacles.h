#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"

namespace crownfield {

// The solid things on open land that the walkable surface does not know about (tree trunks, ore rocks,
// wood piles), as circles on the ground, for walking around them. Long walls are left out: they stand
// along the surface's own edges, which its paths already keep to.
class Obstacles {
public:
    // The hero's body radius, added to every obstacle, and a little room to spare.
    static constexpr float HERO_RADIUS = 1.5f;
    static constexpr float CLEARANCE = 0.2f;
    // A blocker longer than this across is a wall, not an obstacle.
    static constexpr float WALL_LENGTH = 6.0f;
    // Only obstacles this far ahead are walked around.
    static constexpr float LOOK_AHEAD = 4.0f;

    struct Circle {
        engine::Vector3 centre;
        float radius = 0.0f;  // the blocker's own, without the hero
        // The zone a keep-out place belongs to, compared with the player's destination in the planning
        // round that makes it (never followed).
        const engine::SceneObject* owner = nullptr;
    };

    // Adds places to keep out of, walked around as the solid ones are.
    void Add(const std::vector<Circle>& circles) {
        circles_.insert(circles_.end(), circles.begin(), circles.end());
    }

    // The solid blockers of `world` now.
    static Obstacles Of(const engine::World& world);
    Obstacles() = default;
    explicit Obstacles(std::vector<Circle> circles) : circles_(std::move(circles)) {}

    // Where to steer from `from` to pass the first obstacle in the way towards `direction` (unit length,
    // on the ground) before `distance`: along a tangent of the obstacle grown by the hero's body, on the
    // side that turns less first, then on the other side. Solid obstacles with less room between them
    // than the hero is wide are passed as one, around the outside of them all. None when the way is
    // clear.
    std::vector<engine::Vector3> WaysAround(const engine::Vector3& from, const engine::Vector3& direction,
                                            float distance) const;

    const std::vector<Circle>& Circles() const { return circles_; }

private:
    // A circle's radius grown by the hero's body and the clearance: where the hero's middle cannot go.
    static float Room(const Circle& circle);
    // `first` and every solid circle linked to it by rooms that overlap, but for those holding `goal`
    // (walked into, not around); a place to keep out of alone.
    std::vector<const Circle*> Cluster(const Circle& first, const engine::Vector3& goal) const;

    std::vector<Circle> circles_;
};

}  // namespace crownfield
