#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "interaction/InteractionController.h"

namespace crownfield {

// A zone that hands the camera to its own virtual camera while the hero stands in it (the camera rig
// blends over and back). Always interactable; the virtual camera is off from the start.
class TriggerCameraController : public InteractionController {
public:
    engine::SceneObject* VirtualCamera() const { return virtualCamera_.Get(); }
    void SetVirtualCamera(engine::SceneObject* shot) { virtualCamera_ = shot; }

    bool IsInteractable() const override { return true; }

protected:
    void Awake() override;
    void OnInteractionBegin() override;
    void OnInteractionEnd() override;

private:
    engine::Handle<engine::SceneObject> virtualCamera_;
};

}  // namespace crownfield
