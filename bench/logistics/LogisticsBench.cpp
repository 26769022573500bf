#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "content/LevelLoader.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/runtime/Engine.h"
#include "idle/CurrencyController.h"
#include "idle/FromToAmount.h"
#include "idle/IdleManager.h"
#include "resources/logistics/StorageController.h"
#include "resources/logistics/TradeController.h"
#include "resources/logistics/WorkerController.h"
#include "scenes/DefaultKinds.h"
#include "support/ScratchFolder.h"
#include "tiles/WalkableTileField.h"

namespace {

using crownfield::StorageController;
using crownfield::WorkerController;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWorkersPerStorage = 20;
// Each storage has a square of 2 x 2 land tiles to itself.
constexpr int kCellTiles = 2;
constexpr float kTile = 10.0f;
// Game seconds before the measurement, for the workers to spread over their round (walking, swinging,
// waiting for their pieces, unloading).
constexpr float kSettleSeconds = 20.0f;

engine::navigation::NavigationCrowdSettings CrowdFor(int agents) {
    engine::navigation::NavigationCrowdSettings settings = crownfield::WalkableTileField::CrowdSettings();
    settings.maxAgents = std::max(settings.maxAgents, agents + 16);
    return settings;
}

// A square of open land with a storage of 20 workers in each cell of 2 x 2 tiles, and 6 north of it a grove
// of four trees of three hits that grow back after two real seconds: the workers never run out of work.
// The storages are unlimited, so nobody waits at a full one.
std::string StressField(int workers) {
    const int storages = (workers + kWorkersPerStorage - 1) / kWorkersPerStorage;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(storages))));
    std::ostringstream tiles;
    std::ostringstream things;
    const int tilesPerSide = side * kCellTiles;
    for (int x = 0; x < tilesPerSide; ++x)
        for (int z = 0; z < tilesPerSide; ++z)
            tiles << (x + z == 0 ? "" : ", ") << R"({"kind": "landTile", "unlocked": true, "id": "t)" << x
                  << '_' << z << R"(", "color": "#7cb342", "position": [)" << x * kTile << ", 0, "
                  << z * kTile << "]}";
    for (int i = 0; i < storages; ++i) {
        const float x = (static_cast<float>(i % side) * kCellTiles + 0.5f) * kTile;
        const float z = (static_cast<float>(i / side) * kCellTiles + 0.5f) * kTile;
        things << (i == 0 ? "" : ", ") << R"({"kind": "miningZone", "economy": "economy", "position": [)" << x
               << ", 0, " << z + 6.0f << R"(], "nodes": [)";
        for (int n = 0; n < 4; ++n)
            things << (n == 0 ? "" : ", ") << R"({"id": "n)" << i << '_' << n
                   << R"(", "type": "tree", "currency": "wood", "respawnTime": 2, "position": [)"
                   << (n - 1.5f) * 3.0f << ", 0, " << (n % 2) * 2.0f << "]}";
        things << R"(]}, {"kind": "storage", "id": "s)" << i
               << R"(", "economy": "economy", "currency": "wood", )"
               << R"("style": "player", "position": [)" << x << ", 0, " << z << R"(], "resources": [)";
        for (int n = 0; n < 4; ++n)
            things << (n == 0 ? "" : ", ") << "\"n" << i << '_' << n << '"';
        // The last storage takes what is left: 50 workers are 20, 20 and 10.
        const int own = std::min(kWorkersPerStorage, workers - i * kWorkersPerStorage);
        things << R"(], "workers": {"base": )" << own << R"(, "increase": 0, "level": 1}})";
    }
    std::ostringstream level;
    level << R"({"economy": {"kind": "economy", "id": "economy", "currencies": [{"id": "wood"}]},)"
          << R"( "styles": [{"kind": "style", "id": "player", "mainColor": "#2f6fd6", "main": true}],)"
          << R"( "walkableSurface": {"kind": "walkableSurface"}, "tiles": [)" << tiles.str()
          << R"(], "things": [)" << things.str() << "]}";
    return level.str();
}

// The stress field as the game runs it, without a renderer: physics, navigation, the level's storages.
class Field {
public:
    explicit Field(int workers)
        : data_(folder_.Path()),
          store_(folder_.Path()),
          navigation_(engine_.GetWorld(), crownfield::WalkableTileField::SurfaceSettings(),
                      CrowdFor(workers)) {
        engine_.GetClock().SetFixedDeltaTime(kFrame);
        engine::physics::InstallPhysics(engine_);
        engine_.AddFrameStartHook([this](float) { navigation_.Update(engine_.GetClock().DeltaTime()); });
        engine::World& world = engine_.GetWorld();
        served_.push_back(world.GetServices().Provide(data_));
        served_.push_back(world.GetServices().Provide(store_));
        const crownfield::KindRegistry kinds = crownfield::DefaultKinds();
        crownfield::LevelLoadResult loaded = crownfield::LevelLoader(kinds).LoadText(StressField(workers));
        if (!loaded.Succeeded()) {
            error_ = loaded.ErrorText();
            return;
        }
        world.Scenes().RegisterScene(0, "Stress Field",
                                     [&world, level = loaded.level](engine::Scene&) { level->Build(world); });
        world.Scenes().LoadScene(0);
        for (int frame = 0; frame < static_cast<int>(kSettleSeconds / kFrame); ++frame)
            Frame();
        for (const StorageController* storage : world.FindObjectsOfType<StorageController>())
            for (const auto& worker : storage->Workers())
                workers_.push_back(worker.Get());
    }

    void Frame() { engine_.Step(kFrame); }
    const std::string& Error() const { return error_; }
    size_t Workers() const { return workers_.size(); }
    long PathRequests() const {
        long requests = 0;
        for (const WorkerController* worker : workers_)
            requests += worker->PathRequests();
        return requests;
    }

private:
    crownfield::bench::ScratchFolder folder_;
    engine::DataFolder data_;
    engine::SettingsStore store_;
    engine::Engine engine_;
    engine::navigation::NavigationSystem navigation_;
    std::vector<engine::ServiceRegistration> served_;
    std::vector<const WorkerController*> workers_;
    std::string error_;
};

// Milliseconds per logic frame of a field of storages with 20 workers each, everyone at work: the
// workers' states and facing, their agents in the crowd, their swings striking the trees, the pieces
// flying in, the unloading, the trees regrowing, the storages' signs. "paths/frame" counts the paths
// the workers ask their agents for.
void BM_WorkersHarvesting(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    Field field(static_cast<int>(state.range(0)));
    if (!field.Error().empty() || field.Workers() != static_cast<size_t>(state.range(0))) {
        state.SkipWithError(field.Error().empty() ? "the field does not hold its workers"
                                                  : field.Error().c_str());
        return;
    }
    const long requestsBefore = field.PathRequests();
    for (auto _ : state)
        field.Frame();
    state.counters["paths/frame"] =
        static_cast<double>(field.PathRequests() - requestsBefore) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorkersHarvesting)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One step of a trading post of 10 offers, each traded 10 times: 100 exchanges of two currencies for
// money, each checked on the summed demand first. The currencies never run dry.
void BM_TradingPostStep(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    crownfield::bench::ScratchFolder folder;
    engine::DataFolder data(folder.Path());
    engine::SettingsStore store(folder.Path());
    engine::Engine engine;
    engine::World& world = engine.GetWorld();
    const engine::ServiceRegistration dataServed = world.GetServices().Provide(data);
    const engine::ServiceRegistration storeServed = world.GetServices().Provide(store);
    const crownfield::KindRegistry kinds = crownfield::DefaultKinds();
    std::ostringstream offers;
    for (int i = 0; i < 10; ++i)
        offers << (i == 0 ? "" : ", ")
               << R"({"from": [{"currency": "wood", "amount": 1}, {"currency": "food", "amount": 1}], )"
               << R"("to": {"currency": "money", "amount": 1}})";
    crownfield::LevelLoadResult loaded = crownfield::LevelLoader(kinds).LoadText(
        R"({"economy": {"kind": "economy", "id": "economy", "currencies": [{"id": "wood"}, {"id": "food"}]},)"
        R"( "styles": [{"kind": "style", "id": "player", "mainColor": "#2f6fd6", "main": true}],)"
        R"( "post": {"kind": "tradingPost", "position": [0, 0, 0], "economy": "economy", "style": "player",)"
        R"( "minTransactions": 10, "maxTransactions": 10, "offers": [)" +
        offers.str() + "]}}");
    if (!loaded.Succeeded()) {
        state.SkipWithError(loaded.ErrorText().c_str());
        return;
    }
    world.Scenes().RegisterScene(0, "Post",
                                 [&world, level = loaded.level](engine::Scene&) { level->Build(world); });
    world.Scenes().LoadScene(0);
    engine.Step(kFrame);
    const auto* idle = world.FindObjectOfType<IdleFramework::IdleManager>();
    for (const char* currency : {"wood", "food"})
        idle->GetCurrency(currency)->SetAmount(1.0e7f);
    auto* post = world.FindObjectOfType<crownfield::TradeController>();
    post->Interact();
    // Until a step runs every frame: the interval has shrunk to nothing.
    for (int frame = 0; frame < 5 * 60; ++frame)
        engine.Step(kFrame);
    const int before = post->Transactions();
    for (auto _ : state)
        engine.Step(kFrame);
    state.counters["trades/step"] =
        static_cast<double>(post->Transactions() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TradingPostStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
