/*
 * Switches a camera object on when an interaction begins and off when it ends, each time after the
 * base class's own handling.
 */
#include "ui/onboarding/TriggerCameraController.h"

namespace crownfield {

void TriggerCameraController::Awake() {
    InteractionController::Awake();
    if (engine::SceneObject* shot = virtualCamera_.Get())
        shot->SetActive(false);
}

void TriggerCameraController::OnInteractionBegin() {
    InteractionController::OnInteractionBegin();
    // With no camera set or left, the interaction still runs without a shot.
    if (engine::SceneObject* shot = virtualCamera_.Get())
        shot->SetActive(true);
}

void TriggerCameraController::OnInteractionEnd() {
    InteractionController::OnInteractionEnd();
    if (engine::SceneObject* shot = virtualCamera_.Get())
        shot->SetActive(false);
}

}  // namespace crownfield
