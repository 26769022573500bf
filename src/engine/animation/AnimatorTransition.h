#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/animation/FloatCondition.h"

namespace engine::animation {

// A way from one state (or from any state) to another: on a trigger, on float conditions, or on both.
// All indices point into the controller's states and parameters.
struct AnimatorTransition {
    std::optional<std::size_t> from;  // nullopt: from any state
    std::size_t to = 0;
    std::optional<std::size_t> trigger;
    std::vector<FloatCondition> conditions;  // all must hold
};

}  // namespace engine::animation
