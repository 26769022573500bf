/*
 * Splits the horse's motion in two: the navigation agent moves the object, while Update reads the
 * agent's velocity to turn the visible body and drive the animation. Without an agent the velocity
 * is zero, so the body keeps its facing and the speed parameter is 0.
 */
#include "player/travel/HorseController.h"

#include "engine/math/Quaternion.h"

namespace crownfield {

void HorseController::Awake() {
    agent_ = GetObject().GetComponent<engine::navigation::NavigationAgent>();
    // Turning is left to Update, which rotates the body; an agent that also rotated the object
    // would compete with it.
    if (engine::navigation::NavigationAgent* agent = agent_.Get())
        agent->updateRotation = false;
}

void HorseController::OnEnable() {
    if (engine::animation::Animator* rider = stickmanAnimator_.Get())
        rider->SetTrigger(RIDING_TRIGGER);
}

void HorseController::Move(const engine::Vector3& position) {
    if (engine::navigation::NavigationAgent* agent = agent_.Get())
        agent->Warp(position);
    else
        GetTransform().SetPosition(position);
}

void HorseController::SetDestination(const engine::Vector3& position) {
    if (engine::navigation::NavigationAgent* agent = agent_.Get())
        agent->SetDestination(position);
}

void HorseController::Update() {
    const engine::navigation::NavigationAgent* agent = agent_.Get();
    const engine::Vector3 velocity = agent != nullptr ? agent->Velocity() : engine::Vector3{};
    if (engine::SceneObject* body = character_.Get()) {
        const engine::Quaternion current = body->GetTransform().GetRotation();
        const engine::Vector3 flat{velocity.x, 0.0f, velocity.z};
        // A squared length of 1e-8 is a speed of 0.0001. At or below that there is no usable
        // direction to normalise, so the current facing is kept.
        const engine::Quaternion target =
            flat.SqrMagnitude() > 1e-8f ? engine::Quaternion::LookRotation(flat.Normalized()) : current;
        // A body 90 degrees off turns 27 degrees in the first frame and 18.9 in the next.
        if (!(target == current))
            body->GetTransform().SetRotation(engine::Quaternion::Slerp(current, target, TURN_FACTOR));
    }
    if (engine::animation::Animator* animator = animator_.Get()) {
        animator->SetFloat(SPEED_PARAMETER, velocity.Magnitude() / SPEED_PARAMETER_UNIT);
        animator->SetSpeed(animatorSpeed);
    }
}

}  // namespace crownfield
