// Frames per second of the default level drawn offscreen at 1280 × 720 (SDL's offscreen driver, Mesa's
// software OpenGL on a machine without a GPU): one iteration is one whole frame, stepped, drawn and
// finished by the GL.
#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <memory>
#include <string>

#include "support/BenchGame.h"

namespace {

constexpr crownfield::PixelSize kSize{1280, 720};
// The loading scene hands over to the game scene, and the GL compiles its pipelines on first use.
constexpr int kWarmUpFrames = 10;

void BM_DefaultLevelFrameOffscreen(benchmark::State& state) {
    crownfield::bench::ScratchFolder folder;
    crownfield::GameHostOptions options;
    options.size = kSize;
    options.presentation = crownfield::Presentation::Offscreen;
    std::string error;
    std::unique_ptr<crownfield::GameHost> host = crownfield::bench::StartGame(folder, options, error);
    if (!host) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto frame = [&] {
        host->Step();
        host->View()->Draw(host->World(), kSize);
        host->Window()->SwapBuffers();
        glFinish();
    };
    for (int i = 0; i < kWarmUpFrames; ++i)
        frame();
    for (auto _ : state)
        frame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DefaultLevelFrameOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
