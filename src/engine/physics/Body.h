#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

namespace engine::physics {

// Ballistic motion over the ground plane on the fixed step: a collectible's hop and fall, a piece
// knocked off a building. Gravity pulls along y; at the ground height the body bounces back with
// `bounciness` of its falling speed (0: it stays down) and, while it rests there, friction brakes its
// sliding at `friction` times the gravity. Nothing on the plane stops it.
class Body : public Component {
public:
    static constexpr float kStandardGravity = -9.81f;

    float GetMass() const { return mass_; }
    // Masses below a gram count as a gram.
    void SetMass(float mass);
    const Vector3& GetVelocity() const { return velocity_; }
    void SetVelocity(const Vector3& velocity);
    // Changes the velocity by impulse / mass; an upward one lifts the body off the ground.
    void AddImpulse(const Vector3& impulse);

    bool GetUseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity) { useGravity_ = useGravity; }
    float GetGravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale) { gravityScale_ = scale; }
    // The acceleration along y in use: -9.81 times the scale, or 0 without gravity.
    float Gravity() const { return useGravity_ ? kStandardGravity * gravityScale_ : 0.0f; }

    float GetGroundHeight() const { return groundHeight_; }
    void SetGroundHeight(float height) { groundHeight_ = height; }
    float GetBounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    float GetFriction() const { return friction_; }
    void SetFriction(float friction);

    // Resting on the ground (not flying, not bouncing).
    bool IsGrounded() const { return grounded_; }

    // Advances the body by `deltaTime` seconds; the fixed step calls it.
    void Advance(float deltaTime);

    // Raised after a step in which the body touched the ground, with the falling speed it hit it at
    // (once per touch, so once per bounce).
    Event<float> onLanded;

protected:
    void FixedUpdate() override;

private:
    // Flies for at most `time`; answers how long it flew before touching the ground (or `time`).
    float Fly(Vector3& position, float time, float& impactSpeed);
    void Slide(Vector3& position, float time);
    void TouchDown(float fallingSpeed);

    float mass_ = 1.0f;
    Vector3 velocity_{};
    bool useGravity_ = true;
    float gravityScale_ = 1.0f;
    float groundHeight_ = 0.0f;
    float bounciness_ = 0.0f;
    float friction_ = 0.0f;
    bool grounded_ = false;
};

}  // namespace engine::physics
