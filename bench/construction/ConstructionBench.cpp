#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "construction/BuildController.h"
#include "construction/ConstructionKinds.h"
#include "content/KindRegistry.h"
#include "content/LevelData.h"
#include "content/LevelLoader.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SettingsStore.h"
#include "engine/runtime/Engine.h"
#include "idle/IdleKinds.h"
#include "idle/IdleManager.h"
#include "support/ScratchFolder.h"
#include "tiles/TileKinds.h"

namespace {

using crownfield::BuildAnimator;
using crownfield::BuildController;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSites = 50;
// Forty deck sections a site: at full speed (100 of each currency a frame) a section is earned every 15
// frames, faster than one lands (a drop of 1 s is done at half time), so the sections queue up and each
// site has a piece in the air while it pays.
constexpr int kPieces = 40;
constexpr float kPrice = 120000.0f;

crownfield::KindRegistry SiteKinds() {
    crownfield::KindRegistry kinds;
    IdleFramework::RegisterKinds(kinds);
    crownfield::tiles::RegisterKinds(kinds);
    crownfield::construction::RegisterKinds(kinds);
    return kinds;
}

// An economy with wood and `kSites` bridge sites in a row, each priced in money and wood, whose steps
// come every frame and take 100 of each (minTimeout = maxTimeout: full speed from the start).
std::string SitesLevel() {
    std::string pieces;
    for (int i = 0; i < kPieces; ++i)
        pieces += std::string(i == 0 ? "" : ", ") + "\"deck\"";
    std::string level =
        R"({"economy": {"kind": "economy", "id": "economy", "currencies": [{"id": "wood"}]}, "sites": [)";
    for (int i = 0; i < kSites; ++i) {
        level += std::string(i == 0 ? "" : ",") + R"({"kind": "construction", "id": "s)" + std::to_string(i) +
                 R"(", "economy": "economy", "building": "bridge", "position": [)" + std::to_string(i * 20) +
                 R"(, 0, 0], "price": [{"currency": "money", "amount": )" + std::to_string(kPrice / 2.0f) +
                 R"(}, {"currency": "wood", "amount": )" + std::to_string(kPrice / 2.0f) +
                 R"(}], "pieces": [)" + pieces + R"(], "minTimeout": 1, "maxTimeout": 1})";
    }
    return level + "]}";
}

// A save record in which every site has paid half its price.
std::string HalfPaidRecord() {
    std::string record = R"({"entities":{)";
    for (int i = 0; i < kSites; ++i) {
        record += std::string(i == 0 ? "" : ",") + R"("construction:s)" + std::to_string(i) +
                  R"(":{"data":{"build_currency_money_amount":0.0,"build_currency_wood_amount":)" +
                  std::to_string(kPrice / 2.0f) + R"(,"build_paid":)" + std::to_string(kPrice / 2.0f) + "}}";
    }
    return record + "}}";
}

// The level of sites built into a fresh engine on `folder` (its record and settings), before its first
// frame.
class SitesGame {
public:
    SitesGame(const std::filesystem::path& folder, const std::shared_ptr<const crownfield::LevelData>& level)
        : data_(folder), store_(folder) {
        engine::World& world = engine.GetWorld();
        registrations_.push_back(world.GetServices().Provide(data_));
        registrations_.push_back(world.GetServices().Provide(store_));
        world.Scenes().RegisterScene(0, "Sites", [&world, level](engine::Scene&) { level->Build(world); });
    }
    void Load() { engine.GetWorld().Scenes().LoadScene(0); }

private:
    // Before the engine, so that its quit (which saves) still finds them.
    engine::DataFolder data_;
    engine::SettingsStore store_;
    std::vector<engine::ServiceRegistration> registrations_;

public:
    engine::Engine engine;
};

std::shared_ptr<const crownfield::LevelData> LoadSitesLevel(benchmark::State& state) {
    crownfield::LevelLoadResult loaded = crownfield::LevelLoader(SiteKinds()).LoadText(SitesLevel());
    if (!loaded.Succeeded())
        state.SkipWithError(loaded.ErrorText().c_str());
    return loaded.level;
}

// One frame with 50 sites paid at full speed while the hero stands in all of them: each pays money and
// wood every frame, with its flying icons' rate limit, its price items, and a piece dropping at any time.
void BM_FiftySitesPaidAtFullSpeed(benchmark::State& state) {
    std::shared_ptr<const crownfield::LevelData> level = LoadSitesLevel(state);
    if (!level)
        return;
    crownfield::bench::ScratchFolder folder;
    std::unique_ptr<SitesGame> game;
    std::vector<BuildController*> zones;
    const auto start = [&] {
        game.reset();
        std::filesystem::remove(folder.Path() / "save_data.json");
        game = std::make_unique<SitesGame>(folder.Path(), level);
        game->Load();
        game->engine.Step(kFrame);
        auto* idle = IdleFramework::IdleManager::Instance();
        idle->MainCurrency()->SetAmount(1e9f);
        idle->GetCurrency("wood")->SetAmount(1e9f);
        zones = game->engine.GetWorld().FindObjectsOfType<BuildController>();
        // A first stay starts from a timeout of 0; every later one from minTimeout, here the full speed.
        for (int stay = 0; stay < 2; ++stay) {
            for (BuildController* zone : zones)
                stay == 0 ? zone->Interact() : zone->EndInteraction();
            game->engine.Step(kFrame);
            game->engine.Step(kFrame);
        }
        for (BuildController* zone : zones)
            zone->Interact();
        game->engine.Step(kFrame);
        game->engine.Step(kFrame);
    };
    start();
    if (zones.size() != static_cast<size_t>(kSites)) {
        state.SkipWithError("the level has not 50 sites");
        return;
    }
    // What is timed is what the game does: every site pays each frame and most of the time has a piece
    // dropping (its fall; the recovery of the one before overlaps it).
    const float before = zones.back()->Paid();
    int dropping = 0;
    for (int frame = 0; frame < 60; ++frame) {
        game->engine.Step(kFrame);
        const BuildAnimator* piece = zones.back()->AnimatorAt(zones.back()->CurrentAnimator());
        dropping += piece != nullptr && piece->IsAnimating() ? 1 : 0;
    }
    if (zones.back()->Paid() - before < 60 * 200.0f || dropping < 30) {
        state.SkipWithError("the sites do not pay at full speed with a piece dropping");
        return;
    }
    for (auto _ : state) {
        game->engine.Step(kFrame);
        if (zones.front()->Paid() >= kPrice * 0.9f) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
    }
    state.counters["pieces"] = static_cast<double>(kSites * kPieces);
}
BENCHMARK(BM_FiftySitesPaidAtFullSpeed)->Unit(benchmark::kMillisecond);

// Building the 50 sites and loading a record in which each has paid half: the first frame completes the
// earned pieces (20 of 40 a site) at once and resets the rest.
void BM_LoadFiftyHalfPaidSites(benchmark::State& state) {
    std::shared_ptr<const crownfield::LevelData> level = LoadSitesLevel(state);
    if (!level)
        return;
    crownfield::bench::ScratchFolder folder;
    const std::string record = HalfPaidRecord();
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(folder.Path() / "save_data.json", std::ios::binary) << record;
        auto game = std::make_unique<SitesGame>(folder.Path(), level);
        state.ResumeTiming();
        game->Load();
        game->engine.Step(kFrame);
        state.PauseTiming();
        const auto zones = game->engine.GetWorld().FindObjectsOfType<BuildController>();
        if (zones.size() != static_cast<size_t>(kSites) ||
            zones.front()->CurrentAnimator() != kPieces / 2 - 1) {
            state.SkipWithError("the sites did not load half paid");
            return;
        }
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadFiftyHalfPaidSites)->Unit(benchmark::kMillisecond);

}  // namespace
