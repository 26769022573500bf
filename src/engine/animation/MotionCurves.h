#pragma once

#include <array>
#include <initializer_list>
#include <span>

#include "engine/animation/RigPart.h"
#include "engine/animation/RigPose.h"
#include "engine/math/Vector3.h"

namespace engine::animation {

// Building blocks for procedural motions (see MotionPose): waves, eased keyframe curves, and moves of
// several rig parts at once.

// A value at a phase of the clip.
struct MotionKey {
    float phase;
    float value;
};

// The parts that ride on the body (for models whose parts are siblings), and every part.
inline constexpr std::array<RigPart, 5> kUpperBody = {RigPart::Body, RigPart::Head, RigPart::ArmL,
                                                      RigPart::ArmR, RigPart::Tool};
inline constexpr std::array<RigPart, kRigPartCount> kEveryPart = kRigParts;

// sin(2π · cyclesPerClip · phase).
float Wave(float phase, float cyclesPerClip = 1.0f);
// Eases (smoothstep) between keys ordered by phase; before the first and after the last key it holds
// their values. `keys` must not be empty.
float Curve(std::initializer_list<MotionKey> keys, float phase);
// Sets the part's pitch (its angle about x) in degrees.
void Pitch(RigPose& pose, RigPart part, float degrees);
// Moves each of `parts` by `offset`.
void Shift(RigPose& pose, const Vector3& offset, std::span<const RigPart> parts);

}  // namespace engine::animation
