#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterMover.h"
#include "player/TouchJoystick.h"

namespace crownfield {

// Walks the hero with the joystick on every physics step: the joystick's two axes become a move of the
// character mover along the object's own axes at the walk speed (sliding along whatever blocks it), and
// the visible body turns smoothly towards the direction of travel, keeping its heading when the hero
// stops. The player controller sets the walk speed every frame and switches this off while the hero
// cannot move.
class CharacterMovement : public engine::Component {
public:
    static constexpr float DEFAULT_WALK_SPEED = 6.0f;
    // Input off both axes is scaled by this when the diagonal limit is on.
    static constexpr float DIAGONAL_FACTOR = 0.7071f;
    // Share of the remaining turn the body makes each physics step.
    static constexpr float TURN_FACTOR = 0.3f;

    float WalkSpeed() const { return m_WalkSpeed; }
    void SetWalkSpeed(float speed) { m_WalkSpeed = speed; }
    bool LimitDiagonalSpeed() const { return m_LimitDiagonalSpeed; }
    void SetLimitDiagonalSpeed(bool limit) { m_LimitDiagonalSpeed = limit; }

    // The body turned towards the motion.
    engine::SceneObject* GetCharacter() const { return character_.Get(); }
    void SetCharacter(engine::SceneObject* body) { character_ = body; }

    // The last step's world velocity.
    const engine::Vector3& MoveDirection() const { return m_MoveDirection; }
    // The speed the last step used.
    float CurrentSpeed() const { return m_Speed; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void FindNeighbours();
    engine::Vector3 InputDirection() const;
    void TurnBody();

    float m_WalkSpeed = DEFAULT_WALK_SPEED;
    bool m_LimitDiagonalSpeed = true;
    engine::Handle<engine::SceneObject> character_;
    engine::Vector3 m_MoveDirection{};
    engine::Handle<engine::physics::CharacterMover> m_Controller;
    float m_Speed = DEFAULT_WALK_SPEED;
    engine::Handle<TouchJoystick> touchJoystick_;
};

}  // namespace crownfield
