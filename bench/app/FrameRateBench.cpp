// Frames per second of the default level drawn offscreen at 1280 × 720 (SDL's offscreen driver, Mesa's
// software OpenGL on a machine without a GPU): one iteration is one whole frame, stepped, drawn and
// finished by the GL.
#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include "app/GameView.h"
#include "app/GlWindow.h"
#include "engine/input/InputCollector.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiSystem.h"
#include "scenes/DefaultLevel.h"
#include "scenes/GameScenes.h"

namespace {

constexpr crownfield::PixelSize kSize{1280, 720};
constexpr float kFrameTime = 1.0f / 60.0f;
// The loading scene hands over to the game scene, and the GL compiles its pipelines on first use.
constexpr int kWarmUpFrames = 10;

void BM_DefaultLevelFrameOffscreen(benchmark::State& state) {
    crownfield::GlWindow::OpenResult opened =
        crownfield::GlWindow::Open({"bench", kSize, crownfield::WindowMode::Offscreen});
    if (!opened.window) {
        state.SkipWithError(opened.message.c_str());
        return;
    }
    crownfield::LevelLoadResult level = crownfield::LoadDefaultLevel();
    if (!level.Succeeded()) {
        state.SkipWithError("the default level does not load");
        return;
    }
    engine::render::TextureStore textures;
    {
        engine::Engine engine;
        engine::ServiceRegistration texturesServed = engine.GetWorld().GetServices().Provide(textures);
        engine::InputCollector input(engine.GetWorld());
        engine::ui::UiSystem ui(engine.GetWorld());
        engine.AddFrameStartHook([&](float) {
            input.BeginFrame();
            ui.ProcessInput(input.Snapshot());
        });
        crownfield::RegisterGameScenes(engine.GetWorld(), level.level);
        engine.GetWorld().Scenes().LoadScene(crownfield::kLoadingSceneIndex);
        crownfield::GameView view(ui);
        std::string error;
        if (!view.Initialize(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        auto frame = [&] {
            engine.Step(kFrameTime);
            view.Draw(engine.GetWorld(), kSize);
            opened.window->SwapBuffers();
            glFinish();
        };
        for (int i = 0; i < kWarmUpFrames; ++i)
            frame();
        for (auto _ : state)
            frame();
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
}
BENCHMARK(BM_DefaultLevelFrameOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
