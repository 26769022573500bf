#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "support/BenchGame.h"

namespace {

constexpr float kTouchX = 640.0f;
constexpr float kTouchY = 300.0f;

// One frame of the default level, built as the game builds it (input and interface, physics, navigation),
// while a finger circles the joystick so the hero keeps walking, turning, animating and bumping into the
// field's edges.
void BM_DefaultLevelFrameWithTheHeroWalking(benchmark::State& state) {
    crownfield::bench::ScratchFolder folder;
    crownfield::GameHostOptions options;
    options.start = crownfield::StartScene::Game;
    std::string error;
    std::unique_ptr<crownfield::GameHost> host = crownfield::bench::StartGame(folder, options, error);
    if (!host) {
        state.SkipWithError(error.c_str());
        return;
    }
    host->Step();
    host->Input().TouchDown(1, kTouchX, kTouchY);
    host->Step();
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 0.02f;
        host->Input().TouchMove(1, kTouchX + 60.0f * std::cos(angle), kTouchY + 60.0f * std::sin(angle));
        host->Step();
    }
}
BENCHMARK(BM_DefaultLevelFrameWithTheHeroWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
