#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/ProceduralMotion.h"

namespace engine::animation {

// A named operation the animator calls on its object's receivers when the clip passes `time`
// (normalised: 0 is the start of the clip, 1 its end), with a whole number for the receiver (which
// effect to show, say); 0 when the table gives none.
struct AnimationEvent {
    float time = 0.0f;
    std::string operation;
    int intParameter = 0;
};

// One state of an animator: a clip of `length` seconds that loops, or plays once and then hands over to
// `next` (or holds its last pose when there is none).
struct AnimatorState {
    std::string name;
    float length = 1.0f;
    bool loop = true;
    std::optional<std::size_t> next;            // index of the state after a clip that does not loop
    std::optional<std::size_t> speedParameter;  // float parameter that scales this clip's playback
    ProceduralMotion motion;                    // the standing default unless the table names one
    std::vector<AnimationEvent> events;         // ordered by time
};

}  // namespace engine::animation
