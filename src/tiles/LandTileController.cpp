/*
 * Shows one path variant according to whether the connected kingdom is captured. The flag comes
 * from the kingdom at start and on load, or from its capture event in play, and UpdateState turns
 * it into the visible child and rotation. The event subscription follows the component's enabled
 * state and moves along when the kingdom is replaced.
 */
#include "tiles/LandTileController.h"

#include "engine/math/Quaternion.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"

namespace crownfield {

void LandTileController::Start() {
    SaveManager<SaveData>::AddListener(this);
    UpdateCaptured();
    UpdateState();
}

void LandTileController::SetConnectedKingdom(IKingdom* kingdom) {
    // Must come before the new kingdom is stored, as the listener is removed through the old one.
    StopListening();
    connectedKingdom_ = kingdom;
    // While disabled, the subscription waits for OnEnable.
    if (IsActiveAndEnabled())
        ListenToKingdom();
}

void LandTileController::OnEnable() {
    ListenToKingdom();
}

void LandTileController::OnDisable() {
    StopListening();
}

void LandTileController::ListenToKingdom() {
    if (IKingdom* kingdom = connectedKingdom_.Get())
        captureListener_ = kingdom->OnCapture().AddListener(GetLifetime(), [this] { OnCapture(); });
}

void LandTileController::StopListening() {
    // An id of 0 means no listener is registered.
    if (IKingdom* kingdom = connectedKingdom_.Get(); kingdom != nullptr && captureListener_ != 0)
        kingdom->OnCapture().RemoveListener(captureListener_);
    captureListener_ = 0;
}

void LandTileController::UpdateCaptured() {
    const IKingdom* kingdom = connectedKingdom_.Get();
    captured_ = kingdom != nullptr && kingdom->Captured();
}

void LandTileController::UpdateState() {
    const int32_t type = captured_ ? capturedPathType : pathType;
    const int32_t orientation = captured_ ? capturedPathOrientation : pathOrientation;
    if (engine::SceneObject* container = pathContainer_.Get()) {
        container->GetTransform().SetLocalRotation(
            engine::Quaternion::Euler({0.0f, static_cast<float>(orientation) * 90.0f, 0.0f}));
        const auto& variants = container->GetChildren();
        for (size_t i = 0; i < variants.size(); ++i) {
            // A type of -1 matches no child, so the whole path is hidden.
            const bool chosen = type >= 0 && static_cast<size_t>(type) == i;
            if (variants[i]->IsActiveSelf() != chosen)
                variants[i]->SetActive(chosen);
        }
    }
    if (engine::SceneObject* plain = basicTile_.Get())
        plain->GetTransform().SetRotation(engine::Quaternion::Identity());
}

void LandTileController::OnCapture() {
    captured_ = true;
    UpdateState();
}

}  // namespace crownfield
