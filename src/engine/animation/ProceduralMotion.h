#pragma once

#include <string>

#include "engine/animation/RigPose.h"

namespace engine::animation {

// A procedural motion: the pose at `phase` (0 to 1 through its clip; strikes line up with the tables'
// events at about 0.5) and `stride` (0 to 1: how far a walk's steps reach; motions that do not walk
// ignore it). Offsets are for a model about one unit tall whose parts are siblings (the parts riding on
// the body carry its offsets too).
//
// Angles follow the engine's rotations: a negative pitch (x) swings a hanging limb forward and up, a
// positive pitch tips the body forward; a positive roll (z) swings a hanging limb out to the right.
using MotionPose = RigPose (*)(float phase, float stride);

// Standing and breathing: the body rises and falls a little, the head and arms follow. What a state
// without a motion of its own shows.
RigPose IdleMotion(float phase, float stride);
// One clip is one stride: the legs swing in opposition, the arms against the legs, and the body is
// highest when the legs pass each other (twice per stride). A stride of 0 is the rest pose.
RigPose WalkMotion(float phase, float stride);

// A motion as an animation state plays it: the name the game registered it under and its pose.
struct ProceduralMotion {
    std::string name;  // empty for the standing default
    MotionPose pose = IdleMotion;
};

// The motion's pose with phase and stride kept within 0..1; a motion without a pose stands idle.
RigPose EvaluateMotion(const ProceduralMotion& motion, float phase, float stride);

}  // namespace engine::animation
