#include "scenes/GameScenes.h"

#include "analytics/OrvekEventCall.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObjectFactory.h"
#include "game/LoadingManager.h"
#include "scenes/GameSettingsResource.h"
#include "ui/InterfaceParts.h"

namespace crownfield {

namespace {

constexpr engine::Color kLoadingBackground{0.07f, 0.09f, 0.13f, 1.0f};

// The game's usage reporter, with its play-time milestones and captured kingdoms. The loading scene builds
// it, and it stays across the loads that follow; the game scene builds one too, for a game that starts
// there (tests, benchmarks), which goes at once when the loading scene's is running.
void AddUsageReporter(engine::World& world) {
    world.CreateObject("Analytics").AddComponent<OrvekEventCall>().isArcadeIdle = true;
}

// The loading scene: the usage reporter, its own camera (not the main one) over a plain background, the
// game's name, and the loader that brings in the game scene behind a fade.
void BuildLoadingScene(engine::World& world) {
    AddUsageReporter(world);
    engine::SceneObject& camera = world.CreateObject("Loading Camera");
    camera.AddComponent<engine::render::Camera>().SetClearColor(kLoadingBackground);
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(world, "Loading Canvas");
    canvas.SetReferenceResolution({1280.0f, 720.0f});
    canvas.SetMatchWidthOrHeight(0.5f);
    engine::ui::Text& title = InterfaceParts::Label(canvas.GetObject(), "Title", "Crownfield",
                                                    {{0.5f, 0.5f}, {800, 120}, {0, 30}}, 96.0f);
    title.SetColor(InterfaceParts::kAccentColor);
    InterfaceParts::Label(canvas.GetObject(), "Loading", "Loading...", {{0.5f, 0.5f}, {600, 60}, {0, -70}},
                          36.0f);
    world.CreateObject("Loading").AddComponent<LoadingManager>().SetCameraTransform(&camera);
}

}  // namespace

void RegisterGameScenes(engine::World& world, std::shared_ptr<const LevelData> level) {
    InstallGameSettingsLoader();
    world.Scenes().RegisterScene(kLoadingSceneIndex, "Loading",
                                 [&world](engine::Scene&) { BuildLoadingScene(world); });
    world.Scenes().RegisterScene(kGameSceneIndex, "Game", [&world, level](engine::Scene&) {
        AddUsageReporter(world);
        level->Build(world);
    });
}

}  // namespace crownfield
