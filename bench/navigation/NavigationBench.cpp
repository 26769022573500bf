#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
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
constexpr float kTileSize = 10.0f;
constexpr float kFrame = 1.0f / 60.0f;
// The crowd's density: 1,000 agents on the 5 × 5 field.
constexpr double kAgentsPerTile = 40.0;

// A rectangle of land tiles, nearly square.
struct Field {
    int tilesX = 1;
    int tilesZ = 1;

    // The field that holds `agents` at the crowd's density, as near as whole tiles allow.
    static Field For(int agents) {
        const double tiles = agents / kAgentsPerTile;
        Field field;
        field.tilesZ = std::max(1, static_cast<int>(std::floor(std::sqrt(tiles))));
        field.tilesX = std::max(1, static_cast<int>(std::lround(tiles / field.tilesZ)));
        return field;
    }
    int Tiles() const { return tilesX * tilesZ; }
};

engine::navigation::NavigationCrowdSettings CrowdFor(int agents) {
    engine::navigation::NavigationCrowdSettings settings;
    settings.maxAgents = std::max(settings.maxAgents, agents);
    return settings;
}

// Agents that walk from one random walkable point of the field to the next.
class Wanderers {
public:
    Wanderers(int count, Field field)
        : navigation_(engine_.GetWorld(), {}, CrowdFor(count)), field_(field), random_(1234) {
        engine_.AddFrameStartHook([this](float) { navigation_.Update(engine_.GetClock().DeltaTime()); });
        for (int z = 0; z < field.tilesZ; ++z)
            for (int x = 0; x < field.tilesX; ++x)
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
        std::uniform_real_distribution<float> x(0.5f, field_.tilesX * kTileSize - 0.5f);
        std::uniform_real_distribution<float> z(0.5f, field_.tilesZ * kTileSize - 0.5f);
        Vector3 point;
        while (!navigation_.Surface().FindNearestPoint({x(random_), 0.0f, z(random_)}, 1.0f, point)) {
        }
        return point;
    }

    engine::Engine engine_;
    NavigationSystem navigation_;
    Field field_;
    std::vector<NavigationAgent*> agents_;
    std::mt19937 random_;
};

// Milliseconds per frame of a crowd walking to random destinations at constant density (1,000 agents on
// a 5 × 5-tile field; the field grows with the crowd), once the agents have spread out over it.
void BM_CrowdFrame(benchmark::State& state) {
    const int agents = static_cast<int>(state.range(0));
    const Field field = Field::For(agents);
    Wanderers wanderers(agents, field);
    for (int i = 0; i < 120; ++i)
        wanderers.Frame();
    for (auto _ : state)
        wanderers.Frame();
    state.counters["on_surface"] = static_cast<double>(wanderers.OnSurface());
    state.counters["walking"] = static_cast<double>(wanderers.Walking());
    state.counters["agents/tile"] = static_cast<double>(agents) / field.Tiles();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CrowdFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A 10 × 10-tile field with holes: every seventh tile missing, and a blocked square (a building) on
// every third one, so paths bend around gaps and footprints.
void BuildFieldWithHoles(engine::navigation::NavigationSurface& surface) {
    constexpr int kSide = 10;
    std::vector<engine::navigation::NavigationTilePlacement> field;
    for (int z = 0; z < kSide; ++z) {
        for (int x = 0; x < kSide; ++x) {
            const int index = z * kSide + x;
            if (index % 7 == 3)
                continue;
            engine::navigation::NavigationTile tile;
            if (index % 3 == 0) {
                const Vector3 centre{(x + 0.5f) * kTileSize, 0.0f, (z + 0.5f) * kTileSize};
                tile.blockedAreas.push_back(engine::navigation::BlockedArea::Around(centre, 2.5f, 2.5f));
            }
            field.push_back({x, z, tile});
        }
    }
    surface.AddTiles(field);
}

// Microseconds per path query between random walkable points of the field with holes: both ends snapped
// onto the surface, the polygon search and the corners.
void BM_PathQueryOnFieldWithHoles(benchmark::State& state) {
    engine::World world;
    NavigationSystem navigation(world);
    BuildFieldWithHoles(navigation.Surface());
    std::mt19937 random(99);
    std::uniform_real_distribution<float> coordinate(0.5f, 99.5f);
    std::vector<Vector3> ends;
    while (ends.size() < 512) {
        Vector3 point;
        if (navigation.Surface().FindNearestPoint({coordinate(random), 0.0f, coordinate(random)}, 1.0f,
                                                  point))
            ends.push_back(point);
    }
    std::vector<Vector3> corners;
    size_t next = 0;
    int64_t found = 0;
    for (auto _ : state) {
        found += navigation.Surface().FindPath(ends[next], ends[(next + 1) % ends.size()], corners) ? 1 : 0;
        next = (next + 2) % ends.size();
    }
    state.counters["found"] =
        benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PathQueryOnFieldWithHoles)->Unit(benchmark::kMicrosecond);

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
