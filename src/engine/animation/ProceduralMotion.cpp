#include "engine/animation/ProceduralMotion.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace engine::animation {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

struct Key {
    float phase;
    float value;
};

float Wave(float phase, float cyclesPerClip = 1.0f) {
    return std::sin(kTwoPi * cyclesPerClip * phase);
}

// Eases between keys ordered by phase; before the first and after the last key it holds their values.
float Curve(std::initializer_list<Key> keys, float phase) {
    const Key* previous = keys.begin();
    if (phase <= previous->phase)
        return previous->value;
    for (const Key* key = keys.begin() + 1; key != keys.end(); previous = key, ++key) {
        if (phase > key->phase)
            continue;
        float t = (phase - previous->phase) / (key->phase - previous->phase);
        float eased = t * t * (3.0f - 2.0f * t);
        return previous->value + (key->value - previous->value) * eased;
    }
    return previous->value;
}

void Pitch(RigPose& pose, RigPart part, float degrees) {
    pose[part].angles.x = degrees;
}

// Poses are for a model whose parts are siblings, so the parts riding on the body move with it.
constexpr std::initializer_list<RigPart> kUpperBody = {RigPart::Body, RigPart::Head, RigPart::ArmL,
                                                       RigPart::ArmR, RigPart::Tool};

constexpr std::initializer_list<RigPart> kEveryPart = {
    RigPart::Body, RigPart::Head, RigPart::ArmL, RigPart::ArmR, RigPart::LegL, RigPart::LegR, RigPart::Tool};

void Shift(RigPose& pose, const Vector3& offset, std::initializer_list<RigPart> parts) {
    for (RigPart part : parts)
        pose[part].offset += offset;
}

// Breathing: the body rises and falls a little, the head and arms follow.
RigPose Idle(float phase) {
    RigPose pose;
    float breath = Wave(phase);
    Shift(pose, {0.0f, 0.012f * breath, 0.0f}, kUpperBody);
    pose[RigPart::Head].angles.x = 2.0f * Wave(phase + 0.25f);
    pose[RigPart::ArmL].angles.z = -2.0f - 1.5f * breath;
    pose[RigPart::ArmR].angles.z = 2.0f + 1.5f * breath;
    return pose;
}

// One clip is one stride: the legs swing in opposition, the arms against the legs, and the body is
// highest when the legs pass each other (twice per stride).
RigPose Walk(float phase, float stride) {
    RigPose pose;
    float swing = Wave(phase);
    float lift = 0.5f * (1.0f + std::cos(2.0f * kTwoPi * phase));
    Shift(pose, {0.0f, 0.05f * stride * lift, 0.0f}, kUpperBody);
    pose[RigPart::Body].angles.x = 4.0f * stride;
    Pitch(pose, RigPart::LegL, -35.0f * stride * swing);
    Pitch(pose, RigPart::LegR, 35.0f * stride * swing);
    Pitch(pose, RigPart::ArmL, 30.0f * stride * swing);
    Pitch(pose, RigPart::ArmR, -30.0f * stride * swing);
    Pitch(pose, RigPart::Tool, -30.0f * stride * swing);
    return pose;
}

// A two-handed pick: raised overhead, struck down in front at mid-clip, then back.
RigPose Mine(float phase) {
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
RigPose Harvest(float phase) {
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
RigPose Attack(float phase) {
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
RigPose Ride(float phase) {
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
RigPose RideCart(float phase) {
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

RigPose EvaluateMotion(MotionKind kind, float phase, float stride) {
    phase = std::clamp(phase, 0.0f, 1.0f);
    stride = std::clamp(stride, 0.0f, 1.0f);
    switch (kind) {
        case MotionKind::Idle:
            return Idle(phase);
        case MotionKind::Walk:
            return Walk(phase, stride);
        case MotionKind::Mine:
            return Mine(phase);
        case MotionKind::Harvest:
            return Harvest(phase);
        case MotionKind::Attack:
            return Attack(phase);
        case MotionKind::Ride:
            return Ride(phase);
        case MotionKind::RideCart:
            return RideCart(phase);
    }
    return {};
}

}  // namespace engine::animation
