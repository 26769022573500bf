// Frames per second of the default level drawn offscreen at 1280 × 720 (SDL's offscreen driver, Mesa's
// software OpenGL on a machine without a GPU): one iteration is one whole frame, stepped, drawn and
// finished by the GL.
#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <memory>
#include <string>

#include "game/LoadingManager.h"
#include "player/travel/FastTravelPopup.h"
#include "support/BenchGame.h"
#ifdef CROWNFIELD_DEVELOPER_TOOLS
#include "game/GameSettings.h"
#include "game/devtools/CheatsManager.h"
#endif

namespace {

constexpr crownfield::PixelSize kSize{1280, 720};
// The loading scene hands over to the game scene, and the GL compiles its pipelines on first use.
constexpr int kWarmUpFrames = 10;

enum class Shown { Plain, Map, Panel };

void RunFrames(benchmark::State& state, Shown shown) {
    crownfield::bench::ScratchFolder folder;
    crownfield::GameHostOptions options;
    options.size = kSize;
    options.presentation = crownfield::Presentation::Offscreen;
    options.developerTools = shown == Shown::Panel;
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
    for (int i = 0; i < 600 && !crownfield::LoadingManager::IsDone(host->World()); ++i)
        frame();  // the dialogs are in the game scene
    if (shown == Shown::Map && crownfield::FastTravelPopup::Instance() != nullptr)
        crownfield::FastTravelPopup::Instance()->Show();
#ifdef CROWNFIELD_DEVELOPER_TOOLS
    if (shown == Shown::Panel)
        if (auto* cheats = host->World().FindObjectOfType<crownfield::CheatsManager>())
            cheats->Show();
#endif
    for (int i = 0; i < 60; ++i)  // the dialog fades in
        frame();
    for (auto _ : state)
        frame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    const crownfield::FastTravelPopup* map = crownfield::FastTravelPopup::Instance();
    state.counters["map"] = map != nullptr && map->IsShown() && map->MinimapCamera() != nullptr &&
                                    map->MinimapCamera()->IsActiveInHierarchy()
                                ? 1.0
                                : 0.0;
#ifdef CROWNFIELD_DEVELOPER_TOOLS
    const auto* cheats = host->World().FindObjectOfType<crownfield::CheatsManager>();
    state.counters["panel"] = cheats != nullptr && cheats->active ? 1.0 : 0.0;
    crownfield::GameSettings::SetInstance(nullptr);
#endif
}

void BM_DefaultLevelFrameOffscreen(benchmark::State& state) {
    RunFrames(state, Shown::Plain);
}
BENCHMARK(BM_DefaultLevelFrameOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fast-travel map open: its camera draws the land into the map's texture every frame as well.
void BM_DefaultLevelFrameOffscreenMapOpen(benchmark::State& state) {
    RunFrames(state, Shown::Map);
}
BENCHMARK(BM_DefaultLevelFrameOffscreenMapOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef CROWNFIELD_DEVELOPER_TOOLS
// The developer panel open over the game (a build with developer tools).
void BM_DefaultLevelFrameOffscreenPanelOpen(benchmark::State& state) {
    RunFrames(state, Shown::Panel);
}
BENCHMARK(BM_DefaultLevelFrameOffscreenPanelOpen)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace
