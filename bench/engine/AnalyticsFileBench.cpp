// What one analytics event costs the main thread in the desktop game: stamping it with the local time,
// turning it into its line and appending that to "analytics.jsonl".
#include <benchmark/benchmark.h>

#include "engine/platform/FileAnalyticsSink.h"
#include "engine/platform/LocalClock.h"
#include "support/ScratchFolder.h"

namespace {

// The game's back end as the game host builds it, on the machine's clock and a real file.
void BM_AnalyticsFileEvent(benchmark::State& state) {
    crownfield::bench::ScratchFolder folder;
    const engine::SystemLocalClock clock;
    engine::FileAnalyticsSink sink(folder.Path(), clock);
    for (auto _ : state)
        sink.PublisherDesignEvent("Session:2:Started", 90.0f);
}
BENCHMARK(BM_AnalyticsFileEvent)->Unit(benchmark::kMicrosecond);

// The same without reading the machine's clock and time zone: the line and the write alone.
void BM_AnalyticsFileEventFixedClock(benchmark::State& state) {
    crownfield::bench::ScratchFolder folder;
    const engine::ManualLocalClock clock;
    engine::FileAnalyticsSink sink(folder.Path(), clock);
    for (auto _ : state)
        sink.PublisherDesignEvent("Session:2:Started", 90.0f);
}
BENCHMARK(BM_AnalyticsFileEventFixedClock)->Unit(benchmark::kMicrosecond);

}  // namespace
