/*
 * Translates between motion kinds and their table names by searching one shared table in either
 * direction.
 */
#include "engine/animation/MotionKind.h"

#include <array>
#include <utility>

namespace engine::animation {

namespace {

// The length is fixed and MotionKindNameList spells the names out separately, so a new kind has to
// be added in both places.
constexpr std::array<std::pair<MotionKind, std::string_view>, 7> kNames = {{
    {MotionKind::Idle, "idle"},
    {MotionKind::Walk, "walk"},
    {MotionKind::Mine, "mine"},
    {MotionKind::Harvest, "harvest"},
    {MotionKind::Attack, "attack"},
    {MotionKind::Ride, "ride"},
    {MotionKind::RideCart, "ride-cart"},
}};

}  // namespace

std::optional<MotionKind> MotionKindFromName(std::string_view name) {
    for (const auto& [kind, kindName] : kNames) {
        if (kindName == name)
            return kind;
    }
    // Matching is exact and case-sensitive, so "Walk" ends up here.
    return std::nullopt;
}

std::string_view MotionKindName(MotionKind kind) {
    for (const auto& [candidate, name] : kNames) {
        if (candidate == kind)
            return name;
    }
    // A value outside the table still yields a name that MotionKindFromName accepts.
    return "idle";
}

std::string_view MotionKindNameList() {
    return "idle, walk, mine, harvest, attack, ride, ride-cart";
}

}  // namespace engine::animation
