/*
 * Turns the joystick's axes into a world velocity on each fixed step, moves the character mover by
 * one step of it and then turns the body along it. FixedUpdate must store the velocity before
 * TurnBody reads it. Without a joystick the velocity is zero; without a mover the body still
 * turns.
 */
#include "player/CharacterMovement.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace crownfield {

namespace {

// Normalised linear interpolation along the shorter way round.
engine::Quaternion Nlerp(const engine::Quaternion& from, engine::Quaternion to, float t) {
    // A quaternion and its negation are the same rotation, so a negative dot is cured by flipping
    // one sign.
    if (engine::Quaternion::Dot(from, to) < 0.0f)
        to = {-to.x, -to.y, -to.z, -to.w};
    return engine::Quaternion{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                              from.z + (to.z - from.z) * t, from.w + (to.w - from.w) * t}
        .Normalized();
}

}  // namespace

void CharacterMovement::Start() {
    FindNeighbours();
    m_Speed = m_WalkSpeed;
}

void CharacterMovement::FindNeighbours() {
    m_Controller = GetObject().GetComponent<engine::physics::CharacterMover>();
    touchJoystick_ = GetObject().GetComponent<TouchJoystick>();
}

void CharacterMovement::FixedUpdate() {
    m_Speed = m_WalkSpeed;
    const engine::Vector3 direction = GetTransform().TransformDirection(InputDirection());
    m_MoveDirection = direction * m_Speed;
    if (engine::physics::CharacterMover* mover = m_Controller.Get())
        mover->Move(m_MoveDirection * engine::Time::FixedDeltaTime());
    TurnBody();
}

engine::Vector3 CharacterMovement::InputDirection() const {
    const TouchJoystick* joystick = touchJoystick_.Get();
    if (joystick == nullptr)
        return {};
    const float h = joystick->Horizontal();
    const float v = joystick->Vertical();
    // The joystick's output is continuous, so every input off the two axes counts as diagonal.
    const bool alongAnAxis = h == 0.0f || v == 0.0f;
    // Full input (1, 1) becomes about (0.707, 0.707), whose length is 1, as along one axis.
    const float factor = (alongAnAxis || !m_LimitDiagonalSpeed) ? 1.0f : DIAGONAL_FACTOR;
    return {h * factor, 0.0f, v * factor};
}

void CharacterMovement::TurnBody() {
    engine::SceneObject* body = character_.Get();
    const engine::Vector3 heading = m_MoveDirection.Normalized();
    if (body == nullptr || heading.SqrMagnitude() == 0.0f)
        return;
    engine::Transform& transform = body->GetTransform();
    const engine::Quaternion facing = engine::Quaternion::LookRotation(heading, engine::Vector3::Up());
    // About 0.7 of the angle remains after each step, so roughly a third after three steps.
    transform.SetRotation(Nlerp(transform.GetRotation(), facing, TURN_FACTOR));
}

}  // namespace crownfield
