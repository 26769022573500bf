/*
 * The sphere's enter and leave events only set inside_; the ring itself is changed in UpdateState,
 * which runs once without a tween in Awake and then on each Update. Comparing inside_ with
 * shownInside_ starts a tween only on a change, so leaving and coming back between two updates
 * moves nothing.
 */
#include "interaction/TriggerShapeController.h"

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TransformTweens.h"

namespace crownfield {

void TriggerShapeController::ApplySettings() {
    if (engine::physics::SphereVolume* sphere = FindCollider())
        sphere->SetRadius(radius);
    if (engine::SceneObject* ring = ring_.Get())
        ring->GetTransform().SetLocalScale(engine::Vector3::One() * maxScale);
}

void TriggerShapeController::Awake() {
    ListenToCollider();
    // The flags start different, so this snaps a ring that ApplySettings left at maxScale to
    // minScale.
    UpdateState(true);
}

engine::physics::SphereVolume* TriggerShapeController::FindCollider() {
    if (!collider_.IsAlive())
        collider_ = GetObject().GetComponent<engine::physics::SphereVolume>();
    return collider_.Get();
}

void TriggerShapeController::ListenToCollider() {
    engine::physics::SphereVolume* sphere = FindCollider();
    if (sphere == nullptr)
        return;
    sphere->onTriggerEnter.AddListener(GetLifetime(), [this](engine::physics::TriggerVolume& other) {
        if (other.GetObject().CompareTag(PLAYER_TAG))
            inside_ = true;
    });
    sphere->onTriggerExit.AddListener(GetLifetime(), [this](engine::physics::TriggerVolume& other) {
        if (other.GetObject().CompareTag(PLAYER_TAG))
            inside_ = false;
    });
}

void TriggerShapeController::UpdateState(bool instant) {
    if (inside_ == shownInside_)
        return;
    // Recorded even without a ring, so a ring set later keeps its scale until the next change.
    shownInside_ = inside_;
    engine::SceneObject* ring = ring_.Get();
    if (ring == nullptr)
        return;
    const float target = inside_ ? maxScale : minScale;
    // A tween still running would go on writing its old target over the new scale.
    scaleTween_.Kill();
    if (instant) {
        ring->GetTransform().SetLocalScale(engine::Vector3::One() * target);
    } else {
        scaleTween_ = engine::Scale(ring->GetTransform(), target, SCALE_SECONDS);
    }
}

}  // namespace crownfield
