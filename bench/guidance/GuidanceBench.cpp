// The tutorial's frame with many tasks (only the current one is watched, so the cost stays flat) and, in a
// build with the developer tools, the developer panel's unlock of every tile over a growing map.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "construction/BuildableController.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "game/GameSettings.h"
#include "game/devtools/CheatsManager.h"
#include "tiles/TileController.h"
#include "ui/onboarding/BuildOnboardingAction.h"
#include "ui/onboarding/OnboardingManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A tutorial of `tasks` building tasks, none done, with its pointer and compass and a camera: the
// tutorial's own work of a frame (the manager's), which touches only the current task.
void BM_TutorialFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::World& world = engine.GetWorld();
    engine::SceneObject& camera = world.CreateObject("Camera");
    camera.GetTransform().SetPosition({0, 40, -30});
    camera.GetTransform().LookAt({0, 0, 0});
    camera.AddComponent<engine::render::Camera>();
    engine::SceneObject& root = world.CreateObject("Tutorial");
    root.SetActive(false);
    auto& manager = root.AddComponent<crownfield::OnboardingManager>();
    engine::SceneObject& arrow = world.CreateObject("Pointer");
    world.CreateObject("Arrow", &arrow);
    manager.SetArrow(&arrow);
    manager.SetCompass(&world.CreateObject("Compass"));
    for (int i = 0; i < state.range(0); ++i) {
        engine::SceneObject& site = world.CreateObject("Site");
        site.GetTransform().SetPosition({static_cast<float>(i % 40), 0, static_cast<float>(i / 40)});
        auto& buildable = site.AddComponent<crownfield::BuildableController>();
        auto& task = world.CreateObject("Task", &root).AddComponent<crownfield::BuildOnboardingAction>();
        task.SetController(&buildable);
        task.SetTarget(&site);
    }
    root.SetActive(true);
    engine.Step(kFrame);
    for (auto _ : state)
        manager.Frame();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TutorialFrame)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

#if defined(CROWNFIELD_DEVELOPER_TOOLS)
// `tiles` locked tiles opened by the panel's button at once (each tile's unlock event and its look). The
// cheats manager removes itself in a build without the developer tools (make bench's), so this runs only
// in a build with them (make build-bench CMAKE_FLAGS=-DCROWNFIELD_DEVELOPER_TOOLS=ON).
void BM_UnlockAllTiles(benchmark::State& state) {
    auto settings = std::make_shared<crownfield::GameSettings>();
    settings->enableCheats = true;
    crownfield::GameSettings::SetInstance(settings);
    engine::Engine engine;
    engine::World& world = engine.GetWorld();
    std::vector<crownfield::TileController*> tiles;
    for (int i = 0; i < state.range(0); ++i)
        tiles.push_back(&world.CreateObject("Tile").AddComponent<crownfield::TileController>());
    auto& cheats = world.CreateObject("Cheats").AddComponent<crownfield::CheatsManager>();
    engine.Step(kFrame);
    for (auto _ : state) {
        state.PauseTiming();
        for (crownfield::TileController* tile : tiles)
            tile->RestoreUnlocked(false);
        state.ResumeTiming();
        cheats.UnlockAllTiles();
    }
    state.SetComplexityN(state.range(0));
    crownfield::GameSettings::SetInstance(nullptr);
}
BENCHMARK(BM_UnlockAllTiles)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
