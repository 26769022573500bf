#include <benchmark/benchmark.h>

#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"

namespace engine {
namespace {

// One frame of the engine with `count` float tweens running (looping forever so none drops out).
void BM_UpdateFloatTweens(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    Engine engine;  // its tween engine is the one tweens are made on
    TweenEngine& tweens = engine.Tweens();
    std::vector<float> values(count, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        float* value = &values[i];
        Tween::To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f,
                  0.5f + 0.001f * (i % 500))
            .SetLoops(-1, LoopType::Yoyo);
    }
    tweens.Update(0.0f, 0.0f);
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(count));
}
BENCHMARK(BM_UpdateFloatTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Creating a short tween each frame and letting it run out: the churn of icons flying to the currency bar.
void BM_CreateAndFinishTweens(benchmark::State& state) {
    const auto perFrame = static_cast<size_t>(state.range(0));
    Engine engine;  // its tween engine is the one tweens are made on
    TweenEngine& tweens = engine.Tweens();
    std::vector<float> values(perFrame, 0.0f);
    for (auto _ : state) {
        for (size_t i = 0; i < perFrame; ++i) {
            float* value = &values[i];
            Tween::To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 0.1f);
        }
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(perFrame));
}
BENCHMARK(BM_CreateAndFinishTweens)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
