#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/routines/Routine.h"

namespace crownfield {

// The loading scene's loader: brings in the game scene next to the loading scene with its activation
// held, covers the picture with the camera fade, lets the game scene activate, removes the loading scene
// and fades the picture in. Its object survives the scene change and stays, idle, afterwards.
//
// The engine's scene manager activates a scene within the frame it is allowed to, so the load's progress
// never stands between 0.9 and 1: the fade-out runs while the ready scene waits for its activation, which
// also keeps the frame of the activation under the fade.
class LoadingManager : public engine::Component {
public:
    static constexpr int LOADING_SCENE_INDEX = 0;
    static constexpr int GAME_SCENE_INDEX = 1;
    static constexpr float READY_PROGRESS = 0.9f;

    // True once the game scene is loaded, the loading scene is gone and the fade-in has finished; false
    // again as soon as a new loading sequence starts. Kept per world: `world`'s loading, or the running
    // game's (see engine::ActiveWorld).
    static bool IsDone(const engine::World& world);
    static bool IsDone();

    // The loading scene's camera, in front of which the fade overlay sits while the game scene loads.
    void SetCameraTransform(engine::SceneObject* camera) { cameraTransform_ = camera; }

protected:
    void Start() override;

private:
    engine::Routine LoadGameScene();
    void SetDone(bool done);

    engine::Handle<engine::SceneObject> cameraTransform_;
};

}  // namespace crownfield
