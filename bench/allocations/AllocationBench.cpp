// Heap allocations in steady work, counted by the allocator this binary replaces (see
// CountingAllocator.cpp). Each benchmark reports the mean number of allocations per frame or step and the
// share of frames or steps that allocated at all; the times are those of the work with counting on.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "CountingAllocator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "game/LoadingManager.h"
#include "support/BenchGame.h"
#include "support/TriggerField.h"

namespace {

using crownfield::bench::AllocationCount;

// Allocations seen across the timed calls of one benchmark.
class AllocationTally {
public:
    template <class Work>
    void Measure(Work&& work) {
        const long long before = AllocationCount();
        work();
        const long long made = AllocationCount() - before;
        total_ += made;
        allocating_ += made > 0 ? 1 : 0;
        ++calls_;
    }

    void Report(benchmark::State& state, const std::string& per) const {
        const double calls = calls_ > 0 ? static_cast<double>(calls_) : 1.0;
        state.counters["allocs/" + per] = static_cast<double>(total_) / calls;
        state.counters["allocating_" + per + "s"] = static_cast<double>(allocating_) / calls;
    }

private:
    long long total_ = 0;
    long long allocating_ = 0;
    long long calls_ = 0;
};

// The default level once loading is done and the game runs by itself: nobody touches the screen, so
// nothing changes but the clocks, the workers and the looks.
void BM_AllocationsPerIdleFrame(benchmark::State& state) {
    crownfield::bench::ScratchFolder folder;
    std::string error;
    std::unique_ptr<crownfield::GameHost> host =
        crownfield::bench::StartGame(folder, crownfield::GameHostOptions{}, error);
    if (!host) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 600 && !crownfield::LoadingManager::IsDone(host->World()); ++i)
        host->Step();
    if (!crownfield::LoadingManager::IsDone(host->World())) {
        state.SkipWithError("the default level did not finish loading");
        return;
    }
    host->StepFrames(240);  // first uses: pools and caches fill up
    AllocationTally tally;
    for (auto _ : state)
        tally.Measure([&] { host->Step(); });
    tally.Report(state, "frame");
}
BENCHMARK(BM_AllocationsPerIdleFrame)->Unit(benchmark::kMicrosecond);

// Physics steps of 1,000 trigger volumes at the game's density (see TriggerField), once the drifting
// volumes have crossed the whole field and its lists have grown to what the field needs.
void BM_AllocationsPerTriggerStep(benchmark::State& state) {
    engine::Engine engine;
    engine::physics::PhysicsWorld physics(engine.GetWorld());
    crownfield::bench::TriggerField field(engine.GetWorld(), static_cast<int>(state.range(0)));
    for (int i = 0; i < 3000; ++i) {
        field.Drift();
        physics.Step(field.kStep);
    }
    AllocationTally tally;
    for (auto _ : state) {
        field.Drift();
        tally.Measure([&] { physics.Step(field.kStep); });
    }
    tally.Report(state, "step");
}
BENCHMARK(BM_AllocationsPerTriggerStep)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
