#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/OverlayDrawList.h"
#include "game/LoadingManager.h"
#include "support/BenchGame.h"

namespace {

using crownfield::GameHost;
using crownfield::GameHostOptions;

// The player's start: the loading scene with its fade, headless.
GameHostOptions PlayerStart() {
    GameHostOptions options;
    options.start = crownfield::StartScene::Loading;
    return options;
}

// Steps until the loading sequence has handed over to the game scene; false when it never does.
bool RunUntilLoaded(GameHost& host) {
    for (int i = 0; i < 600 && !crownfield::LoadingManager::IsDone(host.World()); ++i)
        host.Step();
    return crownfield::LoadingManager::IsDone(host.World());
}

// Everything from opening the data folder, painting the icons and reading the level to the end of the
// first frame and its interface geometry, as the game starts (the font atlas is baked once per process,
// in the first run).
void BM_StartUpToFirstFrame(benchmark::State& state) {
    crownfield::bench::ScratchFolder folder;
    std::string error;
    for (auto _ : state) {
        std::unique_ptr<GameHost> host = crownfield::bench::StartGame(folder, PlayerStart(), error);
        if (!host) {
            state.SkipWithError(error.c_str());
            return;
        }
        host->Step();
        engine::render::OverlayDrawList overlay;
        host->Interface().BuildDrawList(overlay);
        benchmark::DoNotOptimize(overlay.Indices().size());
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

// One frame of game logic on the default level once loading is done (no drawing), with the physics and
// the navigation the game installs.
void BM_DefaultLevelLogicFrame(benchmark::State& state) {
    crownfield::bench::ScratchFolder folder;
    std::string error;
    std::unique_ptr<GameHost> host = crownfield::bench::StartGame(folder, PlayerStart(), error);
    if (!host) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!RunUntilLoaded(*host)) {
        state.SkipWithError("the default level did not finish loading");
        return;
    }
    for (auto _ : state)
        host->Step();
}
BENCHMARK(BM_DefaultLevelLogicFrame)->Unit(benchmark::kMicrosecond);

// The interface's share of a frame: layout and the overlay geometry of the heads-up display.
void BM_DefaultLevelInterfaceDrawList(benchmark::State& state) {
    crownfield::bench::ScratchFolder folder;
    std::string error;
    std::unique_ptr<GameHost> host = crownfield::bench::StartGame(folder, PlayerStart(), error);
    if (!host) {
        state.SkipWithError(error.c_str());
        return;
    }
    RunUntilLoaded(*host);
    engine::render::OverlayDrawList overlay;
    for (auto _ : state) {
        host->Interface().BuildDrawList(overlay);
        benchmark::DoNotOptimize(overlay.Indices().size());
    }
}
BENCHMARK(BM_DefaultLevelInterfaceDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
