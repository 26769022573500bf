/*
 * Shows a hint and its camera for the length of an interaction, which a delayed call ends if
 * nothing else has done so before.
 */
#include "ui/onboarding/TriggerWonderHintController.h"

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/DelayedCall.h"
#include "engine/tween/TransformTweens.h"

namespace crownfield {

void TriggerWonderHintController::Awake() {
    InteractionController::Awake();
    if (engine::SceneObject* shot = virtualCamera_.Get())
        shot->SetActive(false);
    if (engine::SceneObject* hint = hint_.Get())
        hint->GetTransform().SetLocalScale(engine::Vector3::Zero());
}

void TriggerWonderHintController::ScaleHint(float to) {
    // Without this, leaving while the hint still grows would have two tweens writing the same
    // scale.
    scale_.Kill();
    if (engine::SceneObject* hint = hint_.Get())
        scale_ = engine::Scale(hint->GetTransform(), to, SCALE_SECONDS);
}

void TriggerWonderHintController::OnInteractionBegin() {
    InteractionController::OnInteractionBegin();
    if (engine::SceneObject* shot = virtualCamera_.Get())
        shot->SetActive(true);
    ScaleHint(1.0f);
    // A call left from an earlier begin would end this interaction before its full `delay`.
    tween_.Kill();
    // The lambda holds `this`, so the link ties the call to this component's lifetime.
    tween_ = engine::DelayedCall(
                 delay, [this] { EndInteraction(); }, /*ignoreTimeScale=*/true)
                 .SetLink(GetLifetime());
}

void TriggerWonderHintController::OnInteractionEnd() {
    InteractionController::OnInteractionEnd();
    if (engine::SceneObject* shot = virtualCamera_.Get())
        shot->SetActive(false);
    ScaleHint(0.0f);
    tween_.Kill();
}

}  // namespace crownfield
