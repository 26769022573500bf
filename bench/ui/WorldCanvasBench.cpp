#include <benchmark/benchmark.h>

#include "engine/render/Camera.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObjectFactory.h"
#include "engine/ui/UiSystem.h"

namespace {

// A health bar as the soldiers will carry it: a board and a filled image on a world canvas.
void AddHealthBar(engine::World& world, engine::SceneObject& soldier, float fill) {
    engine::ui::Canvas& canvas = engine::ui::CreateWorldCanvas(world, "bar", soldier, {100, 16}, 0.03f);
    canvas.SetWorldOffset({0.0f, 4.0f, 0.0f});
    auto& board =
        engine::ui::CreateUiObject(world, "board", &canvas.GetObject()).AddComponent<engine::ui::Image>();
    board.GetRectTransform()->StretchToParent();
    auto& bar =
        engine::ui::CreateUiObject(world, "fill", &canvas.GetObject()).AddComponent<engine::ui::Image>();
    bar.GetRectTransform()->StretchToParent();
    bar.SetType(engine::ui::ImageType::Filled);
    bar.SetFillMethod(engine::ui::FillMethod::Horizontal);
    bar.SetFillAmount(fill);
}

// The interface's draw list for a battlefield of soldiers with health bars, seen from the game's camera:
// every bar is projected, laid out and drawn each frame.
void BM_DrawListWithHealthBars(benchmark::State& state) {
    engine::Engine engine;
    engine::World& world = engine.GetWorld();
    engine::ui::UiSystem ui(world);
    ui.SetScreenSize(1280.0f, 720.0f);
    engine::SceneObject& eye = world.CreateObject("camera");
    eye.SetTag(engine::render::Camera::kMainCameraTag);
    eye.GetTransform().SetPosition({0.0f, 56.0f, -47.0f});
    eye.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
    eye.AddComponent<engine::render::Camera>();
    const int bars = static_cast<int>(state.range(0));
    for (int i = 0; i < bars; ++i) {
        engine::SceneObject& soldier = world.CreateObject("soldier");
        soldier.GetTransform().SetPosition(
            {static_cast<float>(i % 40) - 20.0f, 0.0f, static_cast<float>(i / 40)});
        AddHealthBar(world, soldier, static_cast<float>(i % 10) / 10.0f);
    }
    engine.Step(1.0f / 60.0f);
    engine::render::OverlayDrawList list;
    for (auto _ : state) {
        ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.SetItemsProcessed(state.iterations() * bars);
}
BENCHMARK(BM_DrawListWithHealthBars)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
