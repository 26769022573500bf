// Gathering and drawing a field of a few thousand low-poly objects: the CPU side alone, and through the
// OpenGL renderer offscreen at 1280 × 720 (this machine's software OpenGL when there is no GPU).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/runtime/Engine.h"

#ifdef CROWNFIELD_BENCH_GL
#include "engine/render/GlRenderer.h"
#include "engine/render/OffscreenGlContext.h"
#endif

namespace engine::render {
namespace {

// `count` objects on a square grid: tiles, and a tree (trunk and crown) on every third one.
void BuildField(World& world, int count) {
    SceneObject& cameraObject = world.CreateObject("camera");
    cameraObject.SetTag("MainCamera");
    // The side of the smallest square that holds every object: 500 objects give 23, since 23 × 23
    // = 529. The camera's position and far clip are multiples of it, so the view scales with the
    // field. The farthest corner lies about 1.7 sides from the camera, well inside the far clip of
    // 4 sides.
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    cameraObject.GetTransform().SetPosition({side * 0.5f, side * 0.9f, -side * 0.3f});
    cameraObject.GetTransform().LookAt({side * 0.5f, 0.0f, side * 0.45f});
    cameraObject.AddComponent<Camera>().SetFarClip(side * 4.0f);
    world.CreateObject("sun").AddComponent<Light>().GetTransform().SetRotation(Quaternion::Euler(50, 30, 0));

    auto grass = Material::Create("Grass", {0.45f, 0.75f, 0.35f});
    auto bark = Material::Create("Bark", {0.5f, 0.35f, 0.2f});
    auto leaves = Material::Create("Leaves", {0.2f, 0.6f, 0.25f});
    MeshLibrary& meshes = MeshLibrary::Shared();
    for (int i = 0; i < count; ++i) {
        // The grid fills row by row: with a side of 23, index 30 lands in column 7 of row 1, so no
        // two objects share a cell.
        Vector3 position{static_cast<float>(i % side), 0.0f, static_cast<float>(i / side)};
        // Each index makes one object, so the field holds the requested number besides the camera
        // and the sun. Multiples of 6 become trunks and the other multiples of 3 crowns: 0 is a
        // trunk, 1 and 2 are tiles, 3 is a crown.
        if (i % 3 != 0) {
            world.CreateObject("tile")
                .AddComponent<MeshRenderer>(meshes.Box({0.95f, 0.2f, 0.95f}), grass)
                .GetTransform()
                .SetPosition(position);
        } else if (i % 2 == 0) {
            world.CreateObject("trunk")
                .AddComponent<MeshRenderer>(meshes.Cylinder(0.1f, 0.6f), bark)
                .GetTransform()
                .SetPosition(position + Vector3{0, 0.3f, 0});
        } else {
            world.CreateObject("crown")
                .AddComponent<MeshRenderer>(meshes.Cone(0.4f, 0.9f), leaves)
                .GetTransform()
                .SetPosition(position + Vector3{0, 0.9f, 0});
        }
    }
}

void BM_BuildRenderFrame(benchmark::State& state) {
    Engine engine;
    BuildField(engine.GetWorld(), static_cast<int>(state.range(0)));
    TextureStore textures;
    for (auto _ : state) {
        // The frame is made and destroyed in each iteration, so freeing it is timed too.
        RenderFrame frame = BuildRenderFrame(engine.GetWorld(), {1280, 720}, &textures);
        benchmark::DoNotOptimize(frame.opaque.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildRenderFrame)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);

#ifdef CROWNFIELD_BENCH_GL
void BM_GlRenderFrame(benchmark::State& state) {
    // Declared before the renderer so that it is destroyed after it: OpenGL calls need a current
    // context, and locals are destroyed in reverse order.
    OffscreenGlContext context(1280, 720);
    if (!context.Ok()) {
        state.SkipWithError(("no offscreen OpenGL: " + context.Error()).c_str());
        return;
    }
    Engine engine;
    BuildField(engine.GetWorld(), static_cast<int>(state.range(0)));
    GlRenderer renderer;
    TextureStore textures;
    renderer.SetTextureStore(&textures);
    // An untimed first frame, so that work the renderer does only once stays out of the
    // measurement.
    renderer.Render(engine.GetWorld(), {1280, 720}, nullptr);
    for (auto _ : state) {
        renderer.Render(engine.GetWorld(), {1280, 720}, nullptr);
        // Reading one pixel waits for the frame to finish, as a swap would.
        benchmark::DoNotOptimize(renderer.ReadPixels(1, 1));
    }
    // As a rate, the count is divided by the measured time, which UseRealTime makes wall time: 120
    // frames in 2 seconds show as 60.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GlRenderFrame)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace
}  // namespace engine::render
