/*
 * Registers the loading and game scenes as callbacks that fill them on load.
 */
#include "content/GameScenes.h"

#include "content/LoadingScreen.h"
#include "engine/core/World.h"

namespace crownfield {

void RegisterGameScenes(engine::World& world, std::shared_ptr<const LevelData> level) {
    world.Scenes().RegisterScene(kLoadingSceneIndex, "Loading", [&world](engine::Scene&) {
        world.CreateObject("Loading").AddComponent<LoadingScreen>(kGameSceneIndex);
    });
    // Captures the shared_ptr by value, which keeps the level data alive for repeated loads;
    // `world` is held by reference.
    world.Scenes().RegisterScene(kGameSceneIndex, "Game",
                                 [&world, level](engine::Scene&) { level->Build(world); });
}

}  // namespace crownfield
