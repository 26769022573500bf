/*
 * Swaps the loading scene for the game scene behind a fade. Start launches one routine that loads
 * the game scene alongside the current one, covers the picture, lets the scene activate, unloads
 * the loading scene and fades back in. Progress is kept in the world's services, so the static
 * IsDone can be asked without a manager at hand. Without a CameraFade the same steps run with no
 * fade.
 */
#include "game/LoadingManager.h"

#include <memory>

#include "engine/core/ActiveWorld.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/routines/StartRoutine.h"
#include "engine/routines/TimeWaits.h"
#include "game/CameraFade.h"

namespace crownfield {

namespace {

// Whether a world's loading sequence has finished; in the world's services.
struct LoadingProgress {
    bool done = false;
};

}  // namespace

bool LoadingManager::IsDone(const engine::World& world) {
    const LoadingProgress* progress = world.GetServices().Find<LoadingProgress>();
    return progress != nullptr && progress->done;
}

bool LoadingManager::IsDone() {
    const engine::World* world = engine::ActiveWorld::Get();
    return world != nullptr && IsDone(*world);
}

void LoadingManager::SetDone(bool done) {
    GetWorld().GetServices().FindOrEmplace<LoadingProgress>().done = done;
}

void LoadingManager::Start() {
    // The routine runs on this object, which must outlive the loading scene that the routine
    // itself unloads.
    GetWorld().Scenes().KeepAcrossLoads(GetObject());
    engine::StartRoutine(*this, LoadGameScene());
}

engine::Routine LoadingManager::LoadGameScene() {
    SetDone(false);
    engine::SceneManager& scenes = GetWorld().Scenes();
    if (CameraFade* fade = CameraFade::Instance())
        fade->SetCameraTransform(cameraTransform_.Get());

    std::shared_ptr<engine::AsyncOperation> load =
        scenes.LoadSceneAsync(GAME_SCENE_INDEX, engine::LoadSceneMode::Additive);
    if (!load) {
        engine::Log::Error("[LoadingManager] the game scene cannot be loaded");
        // The done flag stays false here, so IsDone never reports a failed load as finished.
        co_return;
    }
    // Activation is held back so that the fade-out can finish before the new scene appears.
    load->SetAllowSceneActivation(false);
    bool fadeOut = true;
    while (!load->IsDone()) {
        if (load->Progress() >= READY_PROGRESS && !load->AllowSceneActivation()) {
            if (CameraFade* fade = CameraFade::Instance(); fade != nullptr && fadeOut) {
                fadeOut = false;
                co_await fade->FadeOut(-1.0f);
            }
            load->SetAllowSceneActivation(true);
        }
        co_await engine::NextFrame();
    }

    if (std::shared_ptr<engine::AsyncOperation> unload = scenes.UnloadSceneAsync(LOADING_SCENE_INDEX)) {
        while (!unload->IsDone())
            co_await engine::NextFrame();
    }

    if (CameraFade* fade = CameraFade::Instance()) {
        // Drops the loading scene's camera, so the overlay for the fade-in attaches to the main
        // camera instead.
        fade->SetCameraTransform(nullptr);
        co_await fade->FadeIn(-1.0f);
    }
    // Set after the fade-in, so whoever waits on IsDone also waits for the clear picture.
    SetDone(true);
}

}  // namespace crownfield
