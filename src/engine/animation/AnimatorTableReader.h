#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorTableError.h"
#include "engine/animation/MotionLibrary.h"

namespace engine::animation {

// What reading an animation table gave: a controller, or every problem found in the table.
struct AnimatorTableRead {
    std::shared_ptr<const AnimatorController> controller;  // null when there are errors
    std::vector<AnimatorTableError> errors;
};

// Reads an animation table:
//   { "defaultState": "Idle",                       (optional; the first state otherwise)
//     "parameters": [ {"name": "Speed", "type": "float", "default": 0}, {"name": "Attack", "type": "trigger"}
//     ], "states": [ {"name": "Attack", "length": 0.6, "loop": false, "next": "Idle", "motion": "attack",
//                  "speedParameter": "WalkingSpeed", "events": [ {"time": 0.5, "operation": "Attack"},
//                  {"time": 0.5, "operation": "PlayEffect", "int": 1000} ]} ],
//     "transitions": [ {"from": "any", "trigger": "Attack", "to": "Attack"},
//                      {"from": "Idle", "when": "Speed > 0.1", "to": "Walk"} ] }
// An event's "int" (a whole number, 0 when absent) goes to its receivers with the operation.
// `name` names the controller in log lines. Unknown fields are errors (a typo would otherwise be silent),
// and so is a "motion" that `motions` does not hold; a state without one stands idle.
AnimatorTableRead ReadAnimatorTable(const nlohmann::json& document, std::string name,
                                    const MotionLibrary& motions);
// The same from JSON text; a syntax error is reported for the document itself.
AnimatorTableRead ReadAnimatorTableText(std::string_view text, std::string name,
                                        const MotionLibrary& motions);

}  // namespace engine::animation
