/*
 * Finds ground where the hero can stand and still touch a zone, working from flat distances and
 * the walkable surface that PlayView answers for. Standing gives the spot nearest the zone's
 * middle. ClearOf starts from a preferred spot and searches around the zone only when Inside finds
 * that spot blocked by one of the given circles. Nothing is kept between calls.
 */
#include "autoplay/ZonePlace.h"

#include <cmath>

#include "engine/physics/SphereVolume.h"

namespace crownfield {

float ZonePlace::Radius(const engine::SceneObject& zone) {
    const auto* volume = zone.GetComponent<engine::physics::SphereVolume>();
    return volume != nullptr ? volume->GetRadius() : 1.0f;
}

std::optional<engine::Vector3> ZonePlace::Standing(const PlayView& view, const engine::SceneObject& zone) {
    const engine::Vector3 centre = zone.GetTransform().GetPosition();
    const float reach = Radius(zone) + HERO_REACH;
    const std::optional<engine::Vector3> stand = view.StandingPoint(centre, reach);
    // The view's answer is measured again here, along the ground only. For a zone of radius 2 the
    // reach is 3, so a point 3.2 away yields nothing.
    if (!stand || PlayView::FlatDistance(*stand, centre) > reach)
        return std::nullopt;
    return stand;
}

bool ZonePlace::Inside(const engine::Vector3& point, const std::vector<Obstacles::Circle>& places) {
    for (const Obstacles::Circle& place : places) {
        // The circle is widened by the hero's own radius and a margin, so the point can be tested
        // as if the hero had no width. A point exactly at that distance counts as outside.
        const float room = place.radius + Obstacles::HERO_RADIUS + Obstacles::CLEARANCE;
        if (PlayView::FlatDistance(point, place.centre) < room)
            return true;
    }
    return false;
}

std::optional<engine::Vector3> ZonePlace::ClearOf(const PlayView& view, const engine::Vector3& centre,
                                                  float radius, const engine::Vector3& preferred,
                                                  const std::vector<Obstacles::Circle>& places) {
    // A free preferred spot is returned as it is, without asking the surface, so the caller must
    // pass one that is walkable.
    if (!Inside(preferred, places))
        return preferred;
    // Rings around the zone's middle, out to where the hero's body still reaches in.
    constexpr int kRings = 4;
    constexpr int kDirections = 12;
    constexpr float kSnap = 0.3f;
    const float reach = radius + HERO_REACH;
    std::optional<engine::Vector3> best;
    float bestDistance = 0.0f;
    for (int ring = 0; ring <= kRings; ++ring) {
        // With radius 1 the reach is 2 and the rings lie at 0, 0.5, 1, 1.5 and 2. Ring 0 is the
        // middle itself and needs one candidate instead of twelve.
        const float out = reach * static_cast<float>(ring) / kRings;
        for (int i = 0; i < (ring == 0 ? 1 : kDirections); ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / kDirections;
            const engine::Vector3 candidate{centre.x + out * std::cos(angle), centre.y,
                                            centre.z + out * std::sin(angle)};
            const std::optional<engine::Vector3> stand = view.StandingPoint(candidate, kSnap);
            // The tests use the snapped point, not the candidate: snapping can push it past the
            // reach or into a circle.
            if (!stand || PlayView::FlatDistance(*stand, centre) > reach || Inside(*stand, places))
                continue;
            const float distance = PlayView::FlatDistance(*stand, preferred);
            // Nearest to the preferred spot wins, not nearest to the middle, so every ring is
            // searched. On a tie the earlier find stays.
            if (!best || distance < bestDistance) {
                best = stand;
                bestDistance = distance;
            }
        }
    }
    return best;
}

}  // namespace crownfield
