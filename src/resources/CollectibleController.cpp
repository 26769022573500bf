/*
 * Takes a piece from its locked start to its flight into a collector. Awake finds the trigger and
 * disables it until a delayed call enables it again, and Collect then runs a tween that moves the
 * piece. Both the call and the tween are linked to the piece's lifetime, as the tween's callback
 * uses this object directly.
 */
#include "resources/CollectibleController.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/tween/DelayedCall.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace crownfield {

void CollectibleController::Awake() {
    collectCollider_ = GetObject().GetComponent<engine::physics::TriggerVolume>();
    LockPickUp();
}

void CollectibleController::LockPickUp() {
    auto* collider = collectCollider_.Get();
    if (collider == nullptr)
        return;
    collider->SetEnabled(false);
    engine::Handle<engine::physics::TriggerVolume> unlock = collectCollider_;
    engine::DelayedCall(
        PICK_UP_LOCK_SECONDS,
        [unlock] {
            if (auto* volume = unlock.Get())
                volume->SetEnabled(true);
        },
        /*ignoreTimeScale=*/true)
        .SetLink(GetLifetime());
}

engine::TweenHandle CollectibleController::Collect(engine::SceneObject& target) {
    // The flag is never reset, so a second collector touching the piece during its flight cannot
    // redirect it or get a tween to credit it by.
    if (collected_)
        return {};
    collected_ = true;
    target_ = &target;
    // Stored at once, so the flight has an end point even if the target is gone before the first
    // step.
    lastTargetPosition_ = target.GetTransform().GetPosition();
    // The flight places the piece itself; falling on the way would only fight it.
    if (auto* body = GetObject().GetComponent<engine::physics::Body>())
        body->SetEnabled(false);
    return engine::Tween::Value(0.0f, 1.0f, FLIGHT_SECONDS, [this](float t) { FlyTowardsTarget(t); })
        .SetEase(engine::Ease::InQuad)
        .SetLink(GetLifetime());
}

void CollectibleController::FlyTowardsTarget(float progress) {
    if (auto* target = target_.Get())
        lastTargetPosition_ = target->GetTransform().GetPosition();
    engine::Transform& transform = GetTransform();
    const float fraction = std::clamp(progress, 0.0f, 1.0f);
    // Each step starts from the current position, not from the starting point, so the steps
    // compound. From 10 away with a fixed target, progress of 0.25, 0.5 and 1 leaves 7.5, 3.75 and
    // 0; the final 1 lands the piece exactly on the target.
    transform.SetPosition(engine::Vector3::Lerp(transform.GetPosition(), lastTargetPosition_, fraction));
}

}  // namespace crownfield
