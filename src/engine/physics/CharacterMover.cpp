#include "engine/physics/CharacterMover.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneMapping.h"
#include "engine/time/Time.h"

namespace engine::physics {

bool CharacterMover::Move(const Vector3& delta) {
    if (!IsActiveAndEnabled())
        return false;
    Transform& transform = GetTransform();
    const Vector3 start = transform.GetPosition();
    Vector2 end = ToPlane(start) + ToPlane(delta);
    blocked_ = false;
    if (const PhysicsWorld* world = GetWorld().GetServices().Find<PhysicsWorld>()) {
        end = world->SlideCircle(ToPlane(start), ToPlane(delta), radius_, collisionMask_, &GetObject(),
                                 blocked_);
    }
    const Vector3 finish = FromPlane(end, start.y + delta.y);
    transform.SetPosition(finish);
    // A mover's speed already includes the game speed, so its moves are measured on real time: a
    // fixed step's move covers the fixed step, any other move the frame.
    const float span = Time::InFixedStep() ? Time::FixedDeltaTime() : Time::UnscaledDeltaTime();
    velocity_ = span > 0.0f ? (finish - start) / span : Vector3::Zero();
    return blocked_;
}

void CharacterMover::OnDisable() {
    velocity_ = Vector3::Zero();
    blocked_ = false;
}

}  // namespace engine::physics
