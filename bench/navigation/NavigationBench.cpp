#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/runtime/Engine.h"

namespace {

using engine::Vector3;
using engine::navigation::NavigationAgent;
using engine::navigation::NavigationSystem;

constexpr int kFieldTiles = 5;  // 5 × 5 land tiles of 10 units, like the default level's surface
constexpr float kFieldSize = kFieldTiles * 10.0f;
constexpr float kFrame = 1.0f / 60.0f;

// Agents that walk from one random walkable point of the field to the next.
class Wanderers {
public:
    explicit Wanderers(int count) : navigation_(engine_.GetWorld()), random_(1234) {
        engine_.AddFrameStartHook([this](float) { navigation_.Update(engine_.GetClock().DeltaTime()); });
        for (int z = 0; z < kFieldTiles; ++z)
            for (int x = 0; x < kFieldTiles; ++x)
                navigation_.Surface().AddTile(x, z);
        for (int i = 0; i < count; ++i) {
            engine::SceneObject& object = engine_.GetWorld().CreateObject("wanderer");
            object.GetTransform().SetPosition(RandomWalkablePoint());
            agents_.push_back(&object.AddComponent<NavigationAgent>());
        }
    }

    // One frame: send the agents that got where they were going somewhere new, then step the engine.
    void Frame() {
        for (NavigationAgent* agent : agents_) {
            if (!agent->PathPending() && !agent->HasPath())
                agent->SetDestination(RandomWalkablePoint());
        }
        engine_.Step(kFrame);
    }

    size_t OnSurface() const { return navigation_.AgentsOnSurface(); }
    size_t Walking() const {
        size_t walking = 0;
        for (const NavigationAgent* agent : agents_)
            walking += agent->Velocity().Magnitude() > 0.1f ? 1 : 0;
        return walking;
    }

private:
    Vector3 RandomWalkablePoint() {
        std::uniform_real_distribution<float> coordinate(0.5f, kFieldSize - 0.5f);
        Vector3 point;
        while (!navigation_.Surface().FindNearestPoint({coordinate(random_), 0.0f, coordinate(random_)}, 1.0f,
                                                       point)) {
        }
        return point;
    }

    engine::Engine engine_;
    NavigationSystem navigation_;
    std::vector<NavigationAgent*> agents_;
    std::mt19937 random_;
};

// Milliseconds per frame of 1,000 agents walking to random destinations on a 5 × 5-tile surface, once
// they have spread out over the field.
void BM_ThousandAgentsWandering(benchmark::State& state) {
    Wanderers wanderers(static_cast<int>(state.range(0)));
    for (int i = 0; i < 120; ++i)
        wanderers.Frame();
    for (auto _ : state)
        wanderers.Frame();
    state.counters["on_surface"] = static_cast<double>(wanderers.OnSurface());
    state.counters["walking"] = static_cast<double>(wanderers.Walking());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ThousandAgentsWandering)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Unlocking a land tile in the middle of the field: its own build plus the rebuilds of its eight
// neighbours so they join it.
void BM_UnlockTileInField(benchmark::State& state) {
    engine::World world;
    NavigationSystem navigation(world);
    for (int z = 0; z < kFieldTiles; ++z)
        for (int x = 0; x < kFieldTiles; ++x)
            navigation.Surface().AddTile(x, z);
    for (auto _ : state) {
        navigation.Surface().RemoveTile(2, 2);
        navigation.Surface().AddTile(2, 2);
    }
}
BENCHMARK(BM_UnlockTileInField)->Unit(benchmark::kMillisecond);

// Loading the whole 5 × 5 field at once, as a level does.
void BM_BuildFieldAtOnce(benchmark::State& state) {
    std::vector<engine::navigation::NavigationTilePlacement> field;
    for (int z = 0; z < kFieldTiles; ++z)
        for (int x = 0; x < kFieldTiles; ++x)
            field.push_back({x, z, {}});
    for (auto _ : state) {
        engine::navigation::NavigationSurface surface;
        surface.AddTiles(field);
        benchmark::DoNotOptimize(surface.TileCount());
    }
}
BENCHMARK(BM_BuildFieldAtOnce)->Unit(benchmark::kMillisecond);

}  // namespace
