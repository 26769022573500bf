/*
 * Drives a cart through its navigation agent and makes its look follow the motion. Callers steer
 * with Move and SetDestination; each frame the agent's velocity is read back to turn the body and
 * feed both animators. Every part is optional: without an agent the cart counts as standing, and a
 * missing animator or body is skipped.
 */
#include "resources/logistics/TransportCartController.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace crownfield {

namespace {

constexpr float kStandingSpeed = 1e-3f;

}  // namespace

void TransportCartController::Awake() {
    if (auto* agent = GetObject().GetComponent<engine::navigation::NavigationAgent>()) {
        agent_ = agent;
        // Face turns the body towards the drive; an agent that also rotated the object would work
        // against it.
        agent->updateRotation = false;
    }
}

// The driver sits in the cart for good: its table leaves the seat only on another trigger.
void TransportCartController::Start() {
    if (engine::animation::Animator* driver = stickmanAnimator_.Get())
        driver->SetTrigger(RIDING_CART_TRIGGER);
}

// Warp keeps the agent and the object together. Only when there is no agent on the surface, or the
// warp fails, is the transform set directly.
void TransportCartController::Move(const engine::Vector3& position) {
    engine::navigation::NavigationAgent* agent = agent_.Get();
    if (agent != nullptr && agent->IsOnSurface() && agent->Warp(position))
        return;
    GetTransform().SetPosition(position);
}

bool TransportCartController::SetDestination(const engine::Vector3& position) {
    engine::navigation::NavigationAgent* agent = agent_.Get();
    if (agent == nullptr || !agent->IsOnSurface())
        return false;
    // The distance is taken to the path's end, not to the last request, so small moves add up: a
    // target that shifts 0.6 twice in one direction is 1.2 away and gets a new path.
    if (engine::Vector3::Distance(agent->PathEndPosition(), position) > REPATH_DISTANCE)
        return agent->SetDestination(position);
    return true;
}

void TransportCartController::Update() {
    const engine::navigation::NavigationAgent* agent = agent_.Get();
    const engine::Vector3 velocity = agent != nullptr ? agent->Velocity() : engine::Vector3::Zero();
    // At 10 units per second both animators get 2, at 2.5 they get 0.5.
    const float speed = velocity.Magnitude() / SPEED_PARAMETER_UNIT;
    Face(velocity);
    if (engine::animation::Animator* cart = cartAnimator_.Get()) {
        cart->SetSpeed(animatorSpeed);
        cart->SetFloat(SPEED_PARAMETER, speed);
    }
    if (engine::animation::Animator* driver = stickmanAnimator_.Get()) {
        driver->SetFloat(SPEED_PARAMETER, speed);
        driver->SetFloat(WALKING_SPEED_PARAMETER, speed);
        driver->SetSpeed(animatorSpeed);
    }
}

void TransportCartController::Face(const engine::Vector3& velocity) {
    engine::SceneObject* body = character_.Get();
    // Height is dropped so that a slope does not tip the body, and a near-zero rest is refused
    // below because it gives no direction to normalize.
    const engine::Vector3 flat{velocity.x, 0.0f, velocity.z};
    if (body == nullptr || flat.Magnitude() <= kStandingSpeed)
        return;
    engine::Transform& transform = body->GetTransform();
    const engine::Quaternion present = transform.GetRotation();
    const engine::Quaternion target = engine::Quaternion::LookRotation(flat.Normalized());
    // Each frame covers 0.3 of the angle left: a 90 degree turn has 63 degrees to go after one
    // frame and about 44 after two.
    if (!(present == target))
        transform.SetRotation(engine::Quaternion::Slerp(present, target, TURN_FRACTION));
}

}  // namespace crownfield
