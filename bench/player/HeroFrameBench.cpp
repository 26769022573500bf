#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "engine/input/InputCollector.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "scenes/DefaultLevel.h"
#include "scenes/GameScenes.h"
#include "tiles/WalkableTileField.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTouchX = 640.0f;
constexpr float kTouchY = 300.0f;

// One frame of the default level, wired as the game wires it (input and interface, physics, navigation),
// while a finger circles the joystick so the hero keeps walking, turning, animating and bumping into the
// field's edges.
void BM_DefaultLevelFrameWithTheHeroWalking(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "crownfield-hero-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::DataFolder dataFolder(folder);
    engine::SettingsStore settings(folder);
    {
        auto loaded = crownfield::LoadDefaultLevel();
        engine::Engine engine;
        engine::ServiceRegistration folderServed = engine.GetWorld().GetServices().Provide(dataFolder);
        engine::ServiceRegistration settingsServed = engine.GetWorld().GetServices().Provide(settings);
        engine::InputCollector input(engine.GetWorld());
        engine::ui::UiSystem ui(engine.GetWorld());
        engine.AddFrameStartHook([&](float) {
            input.BeginFrame();
            ui.ProcessInput(input.Snapshot());
        });
        engine::physics::InstallPhysics(engine);
        engine::navigation::NavigationSystem navigation(engine.GetWorld(),
                                                        crownfield::WalkableTileField::SurfaceSettings(),
                                                        crownfield::WalkableTileField::CrowdSettings());
        engine.AddFrameStartHook([&](float) { navigation.Update(engine.GetClock().DeltaTime()); });
        crownfield::RegisterGameScenes(engine.GetWorld(), loaded.level);
        engine.GetWorld().Scenes().LoadScene(crownfield::kGameSceneIndex);
        engine.Step(kFrame);
        input.TouchDown(1, kTouchX, kTouchY);
        engine.Step(kFrame);
        float angle = 0.0f;
        for (auto _ : state) {
            angle += 0.02f;
            input.TouchMove(1, kTouchX + 60.0f * std::cos(angle), kTouchY + 60.0f * std::sin(angle));
            engine.Step(kFrame);
        }
        engine.Shutdown();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DefaultLevelFrameWithTheHeroWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
