/*
 * Moves a body by solving its motion in closed form instead of in small increments. Advance splits
 * a step into phases: Fly runs up to the moment of contact, TouchDown chooses between a bounce and
 * rest, and Slide uses up the remaining time once grounded_ is set. Velocity and grounded_ carry
 * over from phase to phase, while the position is a local copy written back at the end.
 */
#include "engine/physics/Body.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine::physics {

namespace {

// Keeps the divisor in AddImpulse away from zero.
constexpr float kMinimumMass = 0.001f;
constexpr float kNever = std::numeric_limits<float>::infinity();
// A body this close above the ground still rests on it.
constexpr float kGroundTolerance = 1e-4f;
// A bounce lower than this stops the body.
constexpr float kLowestBounce = 0.001f;
// Touches and slides one step may go through before the rest of the step is dropped.
constexpr int kMaximumPhasesPerStep = 8;

// Seconds until a body `height` above the ground, moving up at `speed` under `gravity`, comes down to it;
// kNever when it does not. Written to keep its precision for short drops.
float TimeToGround(float height, float speed, float gravity) {
    if (height <= 0.0f && speed <= 0.0f)
        return 0.0f;
    if (std::abs(gravity) < 1e-9f)
        return speed < 0.0f ? height / -speed : kNever;
    // The discriminant of height + speed * t + gravity * t * t / 2 = 0. From height 5 at rest
    // under gravity -10 it is 100, so root is 10 and the drop takes 2 * 5 / 10 = 1 second.
    const float discriminant = speed * speed - 2.0f * gravity * height;
    if (discriminant < 0.0f)
        return kNever;
    const float root = std::sqrt(discriminant);
    // Both forms give the same landing time; the sign of speed picks the one that adds magnitudes,
    // because subtracting two nearly equal numbers would lose digits.
    if (gravity < 0.0f)
        return speed >= 0.0f ? (speed + root) / -gravity : 2.0f * height / (root - speed);
    return speed < 0.0f ? 2.0f * height / (root - speed) : kNever;
}

}  // namespace

void Body::SetMass(float mass) {
    mass_ = std::max(mass, kMinimumMass);
}

void Body::SetVelocity(const Vector3& velocity) {
    velocity_ = velocity;
    // Sideways or downward velocity leaves a resting body grounded, so the next step slides it
    // instead of starting a flight.
    if (velocity_.y > 0.0f)
        grounded_ = false;
}

void Body::AddImpulse(const Vector3& impulse) {
    SetVelocity(velocity_ + impulse / mass_);
}

void Body::SetBounciness(float bounciness) {
    bounciness_ = std::clamp(bounciness, 0.0f, 1.0f);
}

void Body::SetFriction(float friction) {
    friction_ = std::max(friction, 0.0f);
}

void Body::FixedUpdate() {
    Advance(Time::FixedDeltaTime());
}

void Body::Advance(float deltaTime) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(deltaTime > 0.0f))
        return;
    Transform& transform = GetTransform();
    Vector3 position = transform.GetPosition();
    if (position.y < groundHeight_)
        position.y = groundHeight_;
    if (grounded_ && position.y > groundHeight_ + kGroundTolerance)
        grounded_ = false;  // lifted, or the ground went down

    std::vector<float> impacts;
    float remaining = deltaTime;
    for (int phase = 0; phase < kMaximumPhasesPerStep && remaining > 0.0f; ++phase) {
        if (grounded_) {
            Slide(position, remaining);
            break;
        }
        // Stays negative when the flight ends in the air; a touch reports zero or more.
        float impactSpeed = -1.0f;
        remaining -= Fly(position, remaining, impactSpeed);
        if (impactSpeed >= 0.0f) {
            impacts.push_back(impactSpeed);
            TouchDown(impactSpeed);
        }
    }
    transform.SetPosition(position);
    // Raised after the position is written, so a listener reading the transform sees where the
    // step ended.
    for (float impactSpeed : impacts)
        onLanded.Invoke(impactSpeed);
}

float Body::Fly(Vector3& position, float time, float& impactSpeed) {
    const float gravity = Gravity();
    const float flight = std::min(TimeToGround(position.y - groundHeight_, velocity_.y, gravity), time);
    position.x += velocity_.x * flight;
    position.z += velocity_.z * flight;
    position.y += velocity_.y * flight + 0.5f * gravity * flight * flight;
    velocity_.y += gravity * flight;
    // The second test catches a landing that falls exactly at the end of the time. Snapping to the
    // ground removes the rounding error left by the integration.
    if (flight < time || position.y <= groundHeight_) {
        position.y = groundHeight_;
        impactSpeed = std::max(-velocity_.y, 0.0f);
    }
    return flight;
}

void Body::TouchDown(float fallingSpeed) {
    const float bounce = fallingSpeed * bounciness_;
    // The take-off speed that rises kLowestBounce, from v * v = 2 * g * h: about 0.14 at standard
    // gravity. With bounciness 0.5, a fall slower than about 0.28 therefore ends at rest.
    const float lowestBounceSpeed = std::sqrt(2.0f * std::abs(Gravity()) * kLowestBounce);
    if (bounce > lowestBounceSpeed && bounce > 0.0f) {
        velocity_.y = bounce;
        grounded_ = false;
    } else {
        velocity_.y = 0.0f;
        grounded_ = true;
    }
}

void Body::Slide(Vector3& position, float time) {
    velocity_.y = 0.0f;
    const float speed = std::sqrt(velocity_.x * velocity_.x + velocity_.z * velocity_.z);
    if (speed <= 0.0f)
        return;
    const float braking = friction_ * std::abs(Gravity());
    float distance = speed * time;
    float newSpeed = speed;
    if (braking > 0.0f) {
        // With speed 4 and braking 2 the body stops after 2 seconds. A step of 1 second covers 4 -
        // 1 = 3 and leaves speed 2; a step of 3 seconds covers 16 / 4 = 4 and leaves 0.
        const float stopTime = speed / braking;
        distance =
            stopTime <= time ? speed * speed / (2.0f * braking) : speed * time - 0.5f * braking * time * time;
        newSpeed = std::max(speed - braking * time, 0.0f);
    }
    const float dirX = velocity_.x / speed;
    const float dirZ = velocity_.z / speed;
    position.x += dirX * distance;
    position.z += dirZ * distance;
    velocity_.x = dirX * newSpeed;
    velocity_.z = dirZ * newSpeed;
}

}  // namespace engine::physics
