#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereVolume.h"
#include "engine/runtime/Engine.h"

namespace {

using engine::physics::SphereVolume;

// 1,000 trigger volumes (collectibles, workers' sensors) drifting across a field of 200 static ones
// (zones, tiles): one physics step, with their transforms synced, overlaps found and reports delivered.
void BM_StepThousandMovingVolumesThroughTwoHundredStatic(benchmark::State& state) {
    engine::Engine engine;
    engine::physics::PhysicsWorld physics(engine.GetWorld());
    engine::World& world = engine.GetWorld();
    constexpr int kStatic = 200;
    constexpr int kMoving = 1000;
    constexpr float kField = 60.0f;  // metres on a side
    int reports = 0;

    for (int i = 0; i < kStatic; ++i) {
        engine::SceneObject& zone = world.CreateObject("zone");
        zone.GetTransform().SetPosition({(i % 20) * 3.0f, 0.0f, (i / 20) * 6.0f});
        auto& volume = zone.AddComponent<SphereVolume>();
        volume.SetRadius(1.2f);
        volume.onTriggerEnter.AddListener([&reports](engine::physics::TriggerVolume&) { ++reports; });
        volume.onTriggerExit.AddListener([&reports](engine::physics::TriggerVolume&) { ++reports; });
    }
    std::vector<engine::SceneObject*> movers;
    std::vector<engine::Vector3> velocities;
    for (int i = 0; i < kMoving; ++i) {
        engine::SceneObject& mover = world.CreateObject("mover");
        const float angle = static_cast<float>(i) * 2.39996f;  // golden angle: spread directions
        mover.GetTransform().SetPosition({std::fmod(i * 7.31f, kField), 0.0f, std::fmod(i * 3.17f, kField)});
        mover.AddComponent<SphereVolume>().SetRadius(0.4f);
        movers.push_back(&mover);
        velocities.push_back({std::cos(angle) * 3.0f, 0.0f, std::sin(angle) * 3.0f});
    }
    const float step = 1.0f / 50.0f;
    physics.Step(step);

    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < movers.size(); ++i) {
            engine::Transform& transform = movers[i]->GetTransform();
            engine::Vector3 position = transform.GetPosition() + velocities[i] * step;
            position.x = std::fmod(position.x + kField, kField);
            position.z = std::fmod(position.z + kField, kField);
            transform.SetPosition(position);
        }
        state.ResumeTiming();
        physics.Step(step);
    }
    benchmark::DoNotOptimize(reports);
    state.counters["pairs"] = static_cast<double>(physics.TriggerPairCount());
    state.counters["reports/step"] =
        benchmark::Counter(static_cast<double>(reports), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepThousandMovingVolumesThroughTwoHundredStatic)->Unit(benchmark::kMicrosecond);

}  // namespace
