#include <benchmark/benchmark.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "support/TriggerField.h"

namespace {

// One physics step of a field of trigger volumes at constant density (see TriggerField), with the
// volumes' transforms synced, overlaps found and reports delivered; moving the volumes between steps is
// not timed. The size is the number of volumes, so the step's cost should grow with it linearly.
void BM_TriggerStep(benchmark::State& state) {
    engine::Engine engine;
    engine::physics::PhysicsWorld physics(engine.GetWorld());
    crownfield::bench::TriggerField field(engine.GetWorld(), static_cast<int>(state.range(0)));
    physics.Step(field.kStep);
    const long long reportsBefore = field.Reports();
    for (auto _ : state) {
        state.PauseTiming();
        field.Drift();
        state.ResumeTiming();
        physics.Step(field.kStep);
    }
    state.counters["pairs"] = static_cast<double>(physics.TriggerPairCount());
    state.counters["reports/step"] = benchmark::Counter(static_cast<double>(field.Reports() - reportsBefore),
                                                        benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TriggerStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
