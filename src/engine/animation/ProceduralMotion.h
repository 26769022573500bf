#pragma once

#include "engine/animation/MotionKind.h"
#include "engine/animation/RigPose.h"

namespace engine::animation {

// The pose of a motion at `phase` (0 to 1 through its clip; strikes line up with the tables' events at
// about 0.5). `stride` (0 to 1) scales the walk: 0 stands still, 1 is a full stride. Offsets are for a
// model about one unit tall whose parts are siblings (the parts riding on the body carry its offsets
// too).
//
// Angles follow the engine's rotations: a negative pitch (x) swings a hanging limb forward and up, a
// positive pitch tips the body forward; a positive roll (z) swings a hanging limb out to the right.
RigPose EvaluateMotion(MotionKind kind, float phase, float stride);

}  // namespace engine::animation
