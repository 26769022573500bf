#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "content/LevelLoader.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/runtime/Engine.h"
#include "resources/nodes/ResourceController.h"
#include "scenes/DefaultKinds.h"
#include "support/ScratchFolder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMapSide = 10;
constexpr float kHitsPerNodeAndSecond = 1.0f;
// Seconds a thrown-out piece lies there before it is taken away, as the hero or a worker would.
constexpr float kPieceSeconds = 1.5f;

// A 10 x 10 map of open tiles, each with a mining zone of two trees (one of each variant) of 3 hits that
// grow back 2 real seconds after they are felled: 200 nodes.
std::string MapOfGroves() {
    std::ostringstream tiles;
    std::ostringstream zones;
    for (int x = 0; x < kMapSide; ++x) {
        for (int z = 0; z < kMapSide; ++z) {
            const char* comma = x + z == 0 ? "" : ", ";
            tiles << comma << R"({"kind": "landTile", "unlocked": true, "id": "t)" << x << '_' << z
                  << R"(", "color": "#7cb342", "position": [)" << x * 10 << ", 0, " << z * 10 << "]}";
            zones << comma << R"({"kind": "miningZone", "economy": "economy", "tile": "t)" << x << '_' << z
                  << R"(", "position": [)" << x * 10 << ", 0, " << z * 10 << R"(], "nodes": [)"
                  << R"({"type": "tree", "position": [-2, 0, 0], "currency": "wood", "respawnTime": 2}, )"
                  << R"({"type": "tree", "resourceType": "oak", "position": [2, 0, 0], "currency": "wood", )"
                  << R"("respawnTime": 2}]})";
        }
    }
    std::ostringstream level;
    level << R"({"economy": {"kind": "economy", "id": "economy", "currencies": [{"id": "wood"}]}, "tiles": [)"
          << tiles.str() << R"(], "resources": [)" << zones.str() << "]}";
    return level.str();
}

// The 200 nodes hit round-robin, each about once a second as workers would hit them (no XP), so they
// deplete every three seconds and grow back two seconds later: one whole frame with the nodes' timers,
// the trees' shakes and falling pieces, the pieces thrown up and taken away, and the regrowth springs,
// on the physics the game installs. Measured once the map has settled into its rhythm.
void BM_FrameWithTwoHundredNodesBeingHitAndRegrowing(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    crownfield::bench::ScratchFolder folder;
    engine::DataFolder data(folder.Path());
    engine::SettingsStore store(folder.Path());
    engine::Engine engine;
    engine.GetClock().SetFixedDeltaTime(kFrame);
    engine::physics::InstallPhysics(engine);
    engine::World& world = engine.GetWorld();
    const engine::ServiceRegistration dataServed = world.GetServices().Provide(data);
    const engine::ServiceRegistration storeServed = world.GetServices().Provide(store);

    const crownfield::KindRegistry kinds = crownfield::DefaultKinds();
    crownfield::LevelLoadResult loaded = crownfield::LevelLoader(kinds).LoadText(MapOfGroves());
    if (!loaded.Succeeded()) {
        state.SkipWithError(loaded.ErrorText().c_str());
        return;
    }
    world.Scenes().RegisterScene(0, "Groves",
                                 [&world, level = loaded.level](engine::Scene&) { level->Build(world); });
    world.Scenes().LoadScene(0);
    engine.Step(kFrame);
    const std::vector<crownfield::ResourceController*> nodes =
        world.FindObjectsOfType<crownfield::ResourceController>();
    if (nodes.size() != static_cast<size_t>(2 * kMapSide * kMapSide)) {
        state.SkipWithError("the map does not hold 200 nodes");
        return;
    }

    const crownfield::ResourceController::CollectCallback takenAwayLater =
        [](crownfield::CollectibleController& piece) {
            piece.GetObject().GetWorld().Destroy(piece.GetObject(), kPieceSeconds);
        };
    size_t next = 0;
    float due = 0.0f;
    const auto frame = [&] {
        due += static_cast<float>(nodes.size()) * kHitsPerNodeAndSecond * kFrame;
        for (; due >= 1.0f; due -= 1.0f)
            nodes[next++ % nodes.size()]->Hit(1, nullptr, takenAwayLater);
        engine.Step(kFrame);
    };
    for (int warmUp = 0; warmUp < 600; ++warmUp)
        frame();
    for (auto _ : state)
        frame();
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
}
BENCHMARK(BM_FrameWithTwoHundredNodesBeingHitAndRegrowing)->Unit(benchmark::kMillisecond);

}  // namespace
