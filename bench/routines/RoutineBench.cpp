/*
 * Times the coroutine scheduler under 10,000 endless routines in three situations: all resumed on
 * each pass, all asleep, and all started and freed again. The first two start their routines
 * before the timed loop, so it measures the update pass alone, while the third times the whole
 * cycle. Routines are started against an owner's lifetime and count their loops in a local of the
 * benchmark.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Lifetime.h"
#include "engine/routines/RoutineScheduler.h"

namespace {

constexpr int kRoutines = 10000;
constexpr float kFrameTime = 1.0f / 60.0f;

// The coroutine keeps the reference, not a copy, so the counter must outlive the last resume. The
// loop has no end; otherwise later passes would find fewer routines to run.
engine::Routine WaitOneFramePerLoop(int& loops) {
    for (;;) {
        ++loops;
        co_await engine::NextFrame();
    }
}

engine::Routine WaitSecondsPerLoop(float seconds, int& loops) {
    for (;;) {
        ++loops;
        co_await engine::WaitForSeconds(seconds);
    }
}

// One routine pass over 10,000 routines that each resume every frame.
void BM_UpdateResumingEveryRoutine(benchmark::State& state) {
    engine::LifetimeOwner owner;
    engine::RoutineScheduler scheduler;
    int loops = 0;
    for (int i = 0; i < kRoutines; ++i)
        scheduler.Start(owner.Get(), WaitOneFramePerLoop(loops));
    for (auto _ : state)
        scheduler.Update(kFrameTime, kFrameTime);
    benchmark::DoNotOptimize(loops);
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_UpdateResumingEveryRoutine);

// One routine pass over 10,000 routines sleeping on a long timed wait: polling only, no resumes.
void BM_UpdatePollingSleepingRoutines(benchmark::State& state) {
    engine::LifetimeOwner owner;
    engine::RoutineScheduler scheduler;
    int loops = 0;
    // At 1/60 second per pass, a wait of 1e9 seconds needs about 6e10 passes, so none ends during
    // the run.
    for (int i = 0; i < kRoutines; ++i)
        scheduler.Start(owner.Get(), WaitSecondsPerLoop(1.0e9f, loops));
    for (auto _ : state)
        scheduler.Update(kFrameTime, kFrameTime);
    benchmark::DoNotOptimize(loops);
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_UpdatePollingSleepingRoutines);

// Starting 10,000 routines and freeing them with their owner, as a scene unload does.
void BM_StartAndFreeWithOwner(benchmark::State& state) {
    engine::RoutineScheduler scheduler;
    int loops = 0;
    for (auto _ : state) {
        engine::LifetimeOwner owner;
        for (int i = 0; i < kRoutines; ++i)
            scheduler.Start(owner.Get(), WaitOneFramePerLoop(loops));
        // Ending the owner and the pass after it both lie inside the timed loop, so the clean-up
        // is measured whichever of them does it.
        owner.End();
        scheduler.Update(kFrameTime, kFrameTime);
    }
    benchmark::DoNotOptimize(loops);
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_StartAndFreeWithOwner);

}  // namespace
