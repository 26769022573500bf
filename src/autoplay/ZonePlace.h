#pragma once

#include <optional>
#include <vector>

#include "autoplay/Obstacles.h"
#include "autoplay/PlayView.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"

namespace crownfield {

// Where the hero stands to be in a zone on the ground (an object with a trigger sphere), and how far the
// zone reaches, for the planners of the zones the hero pays into.
class ZonePlace {
public:
    // The hero's body reaches this far into a zone from where it stands.
    static constexpr float HERO_REACH = 1.0f;

    // The trigger sphere's radius on the zone's object; 1 without one.
    static float Radius(const engine::SceneObject& zone);
    // The walkable point nearest the zone's middle from which the hero's body reaches into it (a zone on
    // the edge of locked land lies half over it); nothing when the walkable surface comes nowhere near.
    static std::optional<engine::Vector3> Standing(const PlayView& view, const engine::SceneObject& zone);
    // `preferred` when the hero standing there keeps out of every one of `places`; else the walkable
    // place nearest it from which the hero still reaches into the zone (`centre`, `radius`) and keeps out
    // of them; nothing when there is none.
    static std::optional<engine::Vector3> ClearOf(const PlayView& view, const engine::Vector3& centre,
                                                  float radius, const engine::Vector3& preferred,
                                                  const std::vector<Obstacles::Circle>& places);
    // Whether the hero's body standing at `point` overlaps one of `places`.
    static bool Inside(const engine::Vector3& point, const std::vector<Obstacles::Circle>& places);
};

}  // namespace crownfield
