/*
 * Computes the built-in idle and walk poses as pure functions of phase and stride, and evaluates
 * whichever motion a state carries with its inputs clamped first.
 */
#include "engine/animation/ProceduralMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/animation/MotionCurves.h"

namespace engine::animation {

RigPose IdleMotion(float phase, float /*stride*/) {
    RigPose pose;
    float breath = Wave(phase);
    Shift(pose, {0.0f, 0.012f * breath, 0.0f}, kUpperBody);
    // The quarter-cycle lead puts the head at its full 2 degrees at phase 0, while the breath is
    // still at zero.
    pose[RigPart::Head].angles.x = 2.0f * Wave(phase + 0.25f);
    pose[RigPart::ArmL].angles.z = -2.0f - 1.5f * breath;
    pose[RigPart::ArmR].angles.z = 2.0f + 1.5f * breath;
    return pose;
}

RigPose WalkMotion(float phase, float stride) {
    RigPose pose;
    float swing = Wave(phase);
    // Runs 1, 0, 1 at phases 0, 0.25 and 0.5, so it peaks where the leg swing crosses zero.
    float lift = 0.5f * (1.0f + std::cos(4.0f * std::numbers::pi_v<float> * phase));
    Shift(pose, {0.0f, 0.05f * stride * lift, 0.0f}, kUpperBody);
    pose[RigPart::Body].angles.x = 4.0f * stride;
    Pitch(pose, RigPart::LegL, -35.0f * stride * swing);
    Pitch(pose, RigPart::LegR, 35.0f * stride * swing);
    Pitch(pose, RigPart::ArmL, 30.0f * stride * swing);
    Pitch(pose, RigPart::ArmR, -30.0f * stride * swing);
    // Matching the right arm's pitch means a tool nested under that arm gets no extra pitch of its
    // own from the rig.
    Pitch(pose, RigPart::Tool, -30.0f * stride * swing);
    return pose;
}

RigPose EvaluateMotion(const ProceduralMotion& motion, float phase, float stride) {
    MotionPose pose = motion.pose != nullptr ? motion.pose : IdleMotion;
    // Callers may pass a raw speed ratio: 2.5 becomes a full stride of 1.
    return pose(std::clamp(phase, 0.0f, 1.0f), std::clamp(stride, 0.0f, 1.0f));
}

}  // namespace engine::animation
