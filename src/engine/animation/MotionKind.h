#pragma once

#include <optional>
#include <string_view>

namespace engine::animation {

// Which procedural motion shows a state on a low-poly model.
enum class MotionKind { Idle, Walk, Mine, Harvest, Attack, Ride, RideCart };

// The names used in animation tables: "idle", "walk", "mine", "harvest", "attack", "ride", "ride-cart".
std::optional<MotionKind> MotionKindFromName(std::string_view name);
std::string_view MotionKindName(MotionKind kind);
// "idle, walk, ..." for error messages.
std::string_view MotionKindNameList();

}  // namespace engine::animation
