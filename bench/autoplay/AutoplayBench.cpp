#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/AutoplayStage.h"
#include "engine/time/Clock.h"
#include "support/BenchGame.h"

namespace {

// Two minutes of game time on the default level played by the player that plays by itself, headless, at
// 1/60 s frames: the game with everything it does when played (paying, mining, pieces flying, the
// planner and its paths). Each iteration starts a fresh game with the same seed, outside the timing, so
// every iteration plays the same two minutes. The counter is the game's speed headless: game seconds
// per wall second (the rate over the iteration's real time).
void BM_AutoplayTwoMinutes(benchmark::State& state) {
    constexpr int kFrames = 2 * 60 * 60;
    double gameSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        crownfield::bench::ScratchFolder folder;
        crownfield::GameHostOptions options;
        options.start = crownfield::StartScene::Game;
        options.seed = 1;
        std::string error;
        std::unique_ptr<crownfield::GameHost> host = crownfield::bench::StartGame(folder, options, error);
        if (!host) {
            state.SkipWithError(error.c_str());
            return;
        }
        auto& autoplay = host->AddInputStage(std::make_unique<crownfield::AutoplayStage>(host->World()));
        const double start = host->Engine().GetClock().GameTime();
        state.ResumeTiming();

        host->StepFrames(kFrames);

        state.PauseTiming();
        gameSeconds += host->Engine().GetClock().GameTime() - start;
        benchmark::DoNotOptimize(autoplay.Player().Milestones().All().size());
        host.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayTwoMinutes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
