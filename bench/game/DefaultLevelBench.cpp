#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/IconLibrary.h"
#include "engine/ui/UiSystem.h"
#include "game/LoadingManager.h"
#include "idle/CurrencyIcons.h"
#include "scenes/DefaultLevel.h"
#include "scenes/GameScenes.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The services the game sets up before its first frame, in a throwaway data folder.
class GameServices {
public:
    GameServices()
        : folder_(std::filesystem::temp_directory_path() / "crownfield-bench"),
          settings_(
              (std::filesystem::remove_all(folder_), std::filesystem::create_directories(folder_), folder_)),
          icons_(textures_) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        IdleFramework::RegisterCurrencyIcons(icons_);
    }
    // Makes the data folder, settings, textures and icons the world's.
    void Serve(engine::World& world) {
        registrations_.clear();
        registrations_.push_back(world.GetServices().Provide(dataFolder_));
        registrations_.push_back(world.GetServices().Provide(settings_));
        registrations_.push_back(world.GetServices().Provide(textures_));
        registrations_.push_back(world.GetServices().Provide(icons_));
    }

private:
    std::filesystem::path folder_;
    engine::DataFolder dataFolder_{folder_};
    engine::SettingsStore settings_;
    engine::render::TextureStore textures_;
    engine::ui::IconLibrary icons_;
    std::vector<engine::ServiceRegistration> registrations_;
};

// Everything from painting the icons and reading the level to the end of the first frame and its
// interface geometry, as the game starts (the font atlas is baked once per process, in the first run).
void BM_StartUpToFirstFrame(benchmark::State& state) {
    GameServices services;
    for (auto _ : state) {
        engine::render::TextureStore textures;
        engine::ui::IconLibrary icons(textures);
        IdleFramework::RegisterCurrencyIcons(icons);
        auto loaded = crownfield::LoadDefaultLevel();
        engine::Engine engine;
        services.Serve(engine.GetWorld());
        engine::ServiceRegistration texturesServed = engine.GetWorld().GetServices().Provide(textures);
        engine::ServiceRegistration iconsServed = engine.GetWorld().GetServices().Provide(icons);
        engine::ui::UiSystem ui(engine.GetWorld());
        ui.SetScreenSize(1280, 720);
        crownfield::RegisterGameScenes(engine.GetWorld(), loaded.level);
        engine.GetWorld().Scenes().LoadScene(crownfield::kLoadingSceneIndex);
        engine.Step(kFrame);
        engine::render::OverlayDrawList overlay;
        ui.BuildDrawList(overlay);
        benchmark::DoNotOptimize(overlay.Indices().size());
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

// One frame of game logic on the default level once loading is done (no drawing).
void BM_DefaultLevelLogicFrame(benchmark::State& state) {
    GameServices services;
    auto loaded = crownfield::LoadDefaultLevel();
    engine::Engine engine;
    services.Serve(engine.GetWorld());
    engine::ui::UiSystem ui(engine.GetWorld());
    crownfield::RegisterGameScenes(engine.GetWorld(), loaded.level);
    engine.GetWorld().Scenes().LoadScene(crownfield::kLoadingSceneIndex);
    for (int i = 0; i < 600 && !crownfield::LoadingManager::IsDone(); ++i)
        engine.Step(kFrame);
    if (!crownfield::LoadingManager::IsDone()) {
        state.SkipWithError("the default level did not finish loading");
        return;
    }
    for (auto _ : state) {
        engine.Step(kFrame);
    }
}
BENCHMARK(BM_DefaultLevelLogicFrame)->Unit(benchmark::kMicrosecond);

// The interface's share of a frame: layout and the overlay geometry of the heads-up display.
void BM_DefaultLevelInterfaceDrawList(benchmark::State& state) {
    GameServices services;
    auto loaded = crownfield::LoadDefaultLevel();
    engine::Engine engine;
    services.Serve(engine.GetWorld());
    engine::ui::UiSystem ui(engine.GetWorld());
    ui.SetScreenSize(1280, 720);
    crownfield::RegisterGameScenes(engine.GetWorld(), loaded.level);
    engine.GetWorld().Scenes().LoadScene(crownfield::kLoadingSceneIndex);
    for (int i = 0; i < 600 && !crownfield::LoadingManager::IsDone(); ++i)
        engine.Step(kFrame);
    engine::render::OverlayDrawList overlay;
    for (auto _ : state) {
        ui.BuildDrawList(overlay);
        benchmark::DoNotOptimize(overlay.Indices().size());
    }
}
BENCHMARK(BM_DefaultLevelInterfaceDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
