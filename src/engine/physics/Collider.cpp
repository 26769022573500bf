/*
 * Links a collider's life cycle to the physics world: enabling registers it, disabling unregisters
 * it, and destruction makes the world forget it. OnDestroy asks for waiting reports to be
 * delivered, while LeavePhysicsWorld drops them. Setting changes are passed on only while the
 * shape is registered.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

// The world's bookkeeping keeps its defaults, so the copy starts out unregistered.
Collider::Collider(const Collider& other) : Component(other), center_(other.center_) {}

Collider::~Collider() {
    LeavePhysicsWorld();
}

void Collider::LeavePhysicsWorld() {
    if (world_ != nullptr)
        world_->Forget(*this, PhysicsWorld::PendingReports::Drop);
}

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    OnShapeChanged();
}

void Collider::OnShapeChanged() {
    if (world_ != nullptr && registered_)
        world_->RebuildShape(*this);
}

void Collider::OnFilterChanged() {
    if (world_ != nullptr && registered_)
        world_->RefreshFilter(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = GetWorld().GetServices().Find<PhysicsWorld>())
        world->Register(*this);
}

void Collider::OnDisable() {
    if (world_ != nullptr)
        world_->Unregister(*this);
}

void Collider::OnDestroy() {
    if (world_ != nullptr)
        world_->Forget(*this, PhysicsWorld::PendingReports::Deliver);
}

}  // namespace engine::physics
