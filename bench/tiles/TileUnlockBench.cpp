#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "support/BenchGame.h"
#include "tiles/TileController.h"

namespace {

using crownfield::GameHost;
using crownfield::GameHostOptions;
using crownfield::TileController;

// A locked tile beside the open middle of the default level.
TileController* FindTile(engine::World& world, const std::string& id) {
    for (TileController* tile : world.FindObjectsOfType<TileController>(true)) {
        if (tile->GetId() == id)
            return tile;
    }
    return nullptr;
}

// One unlock in play on the default level, as a paid zone makes it: the tile's event (its zone counts the
// tile and grants XP), its looks and the start of its rise, and its navigation tile built into the walkable
// surface together with the neighbours it joins. Locking it again between the runs is not timed.
void BM_TileUnlockAddsItsNavigationTile(benchmark::State& state) {
    crownfield::bench::ScratchFolder folder;
    std::string error;
    GameHostOptions options;
    options.start = crownfield::StartScene::Game;
    std::unique_ptr<GameHost> host = crownfield::bench::StartGame(folder, options, error);
    if (!host) {
        state.SkipWithError(error.c_str());
        return;
    }
    host->Step();
    TileController* tile = FindTile(host->World(), "b3");
    if (tile == nullptr || tile->Unlocked()) {
        state.SkipWithError("the default level has no locked tile b3");
        return;
    }
    engine::navigation::NavigationSurface& surface = host->Navigation().Surface();
    for (auto _ : state) {
        tile->Unlock();
        benchmark::DoNotOptimize(surface.Revision());
        state.PauseTiming();
        if (!surface.HasTile(-2, 0)) {
            state.SkipWithError("the unlock added no navigation tile");
            return;
        }
        tile->SetUnlocked(false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TileUnlockAddsItsNavigationTile)->Unit(benchmark::kMillisecond);

}  // namespace
