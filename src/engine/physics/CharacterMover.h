#pragma once

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Vector3.h"

namespace engine::physics {

// Moves its object on the ground plane without passing solid colliders: a move into a wall keeps the
// part along the wall. A circle of `radius` around the object's position collides; the object's own
// colliders (and its children's) never block it. No gravity: the height part of a move is applied as
// given. Switched off (disabled), Move does nothing.
class CharacterMover : public Component {
public:
    float GetRadius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    // Layers whose solid colliders block the mover.
    LayerMask GetCollisionMask() const { return collisionMask_; }
    void SetCollisionMask(LayerMask layers) { collisionMask_ = layers; }

    // Moves by `delta` (world units) as far as the blockers let it; true when something blocked part of
    // the move.
    bool Move(const Vector3& delta);

    // The last move over the time it stands for: one fixed step for a move made during the fixed physics
    // steps (from FixedUpdate), else the frame's real time. So a character moved from FixedUpdate reads
    // a steady velocity whatever the frame rate, although a frame may run no step, one or several; a
    // frame without a step keeps the velocity of the last step. Both spans are real time (the fixed
    // step runs on real time). Zero before any move, when switched off, or when the span is zero.
    const Vector3& Velocity() const { return velocity_; }
    bool WasBlocked() const { return blocked_; }

protected:
    void OnDisable() override;

private:
    float radius_ = 0.5f;
    LayerMask collisionMask_ = LayerMask::Everything();
    Vector3 velocity_{};
    bool blocked_ = false;
};

}  // namespace engine::physics
