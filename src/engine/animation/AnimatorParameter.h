#pragma once

#include <string>

namespace engine::animation {

enum class AnimatorParameterType { Float, Trigger };

// A named input of an animator: a float the game sets every frame ("Speed") or a trigger it fires once
// ("Attack"). Triggers start unset; a float starts at its default.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;
};

}  // namespace engine::animation
