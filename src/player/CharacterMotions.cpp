#include "player/CharacterMotions.h"

#include "engine/animation/MotionCurves.h"

namespace crownfield {

namespace {

using engine::animation::Curve;
using engine::animation::kEveryPart;
using engine::animation::kUpperBody;
using engine::animation::Pitch;
using engine::animation::RigPart;
using engine::animation::RigPose;
using engine::animation::Shift;
using engine::animation::Wave;

// A two-handed pick: raised overhead, struck down in front at mid-clip, then back.
RigPose Mine(float phase, float /*stride*/) {
    RigPose pose;
    float arm = Curve({{0.0f, -25.0f}, {0.4f, -165.0f}, {0.5f, -35.0f}, {1.0f, -25.0f}}, phase);
    Pitch(pose, RigPart::ArmR, arm);
    Pitch(pose, RigPart::ArmL, 0.85f * arm);
    Pitch(pose, RigPart::Tool, arm);
    Pitch(pose, RigPart::Body, Curve({{0.0f, 0.0f}, {0.4f, -6.0f}, {0.5f, 14.0f}, {1.0f, 0.0f}}, phase));
    Shift(pose, {0.0f, Curve({{0.0f, 0.0f}, {0.4f, 0.01f}, {0.5f, -0.03f}, {1.0f, 0.0f}}, phase), 0.0f},
          kUpperBody);
    Pitch(pose, RigPart::Head, Curve({{0.0f, 0.0f}, {0.4f, -8.0f}, {0.5f, 10.0f}, {1.0f, 0.0f}}, phase));
    return pose;
}

// A low sideways cut: the body winds up to one side and swings through at about 0.6.
RigPose Harvest(float phase, float /*stride*/) {
    RigPose pose;
    float twist = Curve({{0.0f, 0.0f}, {0.45f, 35.0f}, {0.6f, -25.0f}, {1.0f, 0.0f}}, phase);
    pose[RigPart::Body].angles.y = twist;
    pose[RigPart::Body].angles.x = 10.0f;
    pose[RigPart::Head].angles.y = 0.5f * twist;
    Pitch(pose, RigPart::ArmR, -70.0f);
    pose[RigPart::ArmR].angles.y = twist;
    Pitch(pose, RigPart::ArmL, -45.0f);
    Pitch(pose, RigPart::Tool, -70.0f);
    pose[RigPart::Tool].angles.y = twist;
    Shift(pose, {0.0f, -0.03f, 0.0f}, kUpperBody);
    return pose;
}

// A quick overhead blow with a lunge, landing at mid-clip.
RigPose Attack(float phase, float /*stride*/) {
    RigPose pose;
    float arm =
        Curve({{0.0f, -15.0f}, {0.35f, -170.0f}, {0.5f, -60.0f}, {0.75f, -35.0f}, {1.0f, -15.0f}}, phase);
    Pitch(pose, RigPart::ArmR, arm);
    Pitch(pose, RigPart::Tool, arm);
    Pitch(pose, RigPart::ArmL, Curve({{0.0f, 0.0f}, {0.35f, 20.0f}, {0.5f, -20.0f}, {1.0f, 0.0f}}, phase));
    float lunge = Curve({{0.0f, 0.0f}, {0.35f, -0.03f}, {0.5f, 0.08f}, {1.0f, 0.0f}}, phase);
    Shift(pose, {0.0f, 0.0f, lunge}, kUpperBody);
    Pitch(pose, RigPart::Body, Curve({{0.0f, 0.0f}, {0.35f, -8.0f}, {0.5f, 12.0f}, {1.0f, 0.0f}}, phase));
    pose[RigPart::Body].angles.y = Curve({{0.0f, 0.0f}, {0.35f, 20.0f}, {0.5f, -15.0f}, {1.0f, 0.0f}}, phase);
    return pose;
}

// Seated astride a mount: low, thighs forward and apart, hands on the reins, bobbing with the gait.
RigPose Ride(float phase, float /*stride*/) {
    RigPose pose;
    float bob = 0.02f * Wave(phase, 2.0f);
    Shift(pose, {0.0f, -0.25f + bob, 0.0f}, kEveryPart);
    pose[RigPart::LegL].angles = {-75.0f, 0.0f, -25.0f};
    pose[RigPart::LegR].angles = {-75.0f, 0.0f, 25.0f};
    pose[RigPart::ArmL].angles = {-45.0f + 4.0f * Wave(phase, 2.0f), 0.0f, -8.0f};
    pose[RigPart::ArmR].angles = {-45.0f + 4.0f * Wave(phase, 2.0f), 0.0f, 8.0f};
    Pitch(pose, RigPart::Tool, -45.0f);
    return pose;
}

// Seated in a cart: lower still, leaning back, legs together in front, hands forward on the rim.
RigPose RideCart(float phase, float /*stride*/) {
    RigPose pose;
    float bounce = 0.015f * Wave(phase, 3.0f);
    Shift(pose, {0.0f, -0.3f + bounce, 0.0f}, kEveryPart);
    Pitch(pose, RigPart::Body, -6.0f);
    pose[RigPart::LegL].angles = {-85.0f, 0.0f, -6.0f};
    pose[RigPart::LegR].angles = {-85.0f, 0.0f, 6.0f};
    pose[RigPart::ArmL].angles = {-55.0f, 0.0f, -12.0f};
    pose[RigPart::ArmR].angles = {-55.0f, 0.0f, 12.0f};
    Pitch(pose, RigPart::Tool, -55.0f);
    return pose;
}

}  // namespace

void RegisterCharacterMotions(engine::animation::MotionLibrary& motions) {
    motions.Register("idle", engine::animation::IdleMotion);
    motions.Register("walk", engine::animation::WalkMotion);
    motions.Register("mine", Mine);
    motions.Register("harvest", Harvest);
    motions.Register("attack", Attack);
    motions.Register("ride", Ride);
    motions.Register("ride-cart", RideCart);
}

const engine::animation::MotionLibrary& CharacterMotions() {
    static const engine::animation::MotionLibrary motions = [] {
        engine::animation::MotionLibrary made;
        RegisterCharacterMotions(made);
        return made;
    }();
    return motions;
}

}  // namespace crownfield
