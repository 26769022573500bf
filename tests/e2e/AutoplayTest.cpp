#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/AutoplayStage.h"
#include "app/GameHost.h"
#include "autoplay/ConstructionPlanner.h"
#include "autoplay/FastTravelPlanner.h"
#include "autoplay/FlagPlanner.h"
#include "autoplay/PacingReport.h"
#include "autoplay/Planner.h"
#include "autoplay/PlayHabits.h"
#include "autoplay/PlayView.h"
#include "autoplay/TileUnlockPlanner.h"
#include "autoplay/Troops.h"
#include "construction/BuildController.h"
#include "engine/platform/TempFolder.h"
#include "idle/IdleManager.h"
#include "idle/InterfaceManager.h"
#include "military/army/BarrackController.h"
#include "military/army/BattleManager.h"
#include "military/army/FormationController.h"
#include "military/conquest/FlagCaptureController.h"
#include "military/conquest/KingdomController.h"
#include "player/PlayerController.h"
#include "player/travel/FastTravelManager.h"
#include "player/travel/FastTravelPopup.h"
#include "resources/CollectibleController.h"
#include "tiles/TileController.h"
#include "tiles/TileUnlockInteractionTrigger.h"

namespace crownfield {
namespace {

constexpr int kFramesPerSecond = 60;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The default level, headless in the game scene, on a data folder of the test's own, optionally played
// by the player that plays by itself.
class Game {
public:
    explicit Game(const std::filesystem::path& folder, uint64_t seed = 5) {
        GameHostOptions options;
        options.dataFolder = folder;
        options.start = StartScene::Game;
        options.seed = seed;
        GameHost::CreateResult created = GameHost::Create(options);
        if (!created.host)
            throw std::runtime_error(created.message);
        host = std::move(created.host);
    }

    AutoplayPlayer& Play() {
        if (stage == nullptr)
            stage = &host->AddInputStage(std::make_unique<AutoplayStage>(host->World()));
        return stage->Player();
    }
    // Played with the planners given only.
    AutoplayPlayer& Play(std::vector<std::unique_ptr<Planner>> planners) {
        stage = &host->AddInputStage(std::make_unique<AutoplayStage>(host->World(), std::move(planners)));
        return stage->Player();
    }
    void StepSeconds(float seconds) { host->StepFrames(static_cast<int>(seconds * kFramesPerSecond)); }
    PlayView View() const { return PlayView(host->World()); }
    double GameTime() const { return View().GameTime(); }

    std::unique_ptr<GameHost> host;
    AutoplayStage* stage = nullptr;
};

int CoinsOnTheGround(const PlayView& view) {
    int coins = 0;
    for (const CollectibleController* piece : view.Objects<CollectibleController>()) {
        const auto& data = piece->Amount().currencyData;
        coins +=
            !piece->Collected() && data && data->Id() == IdleFramework::InterfaceManager::MAIN_CURRENCY_ID;
    }
    return coins;
}

// The zones the player could pay for now and has not: unlock zones and construction sites.
std::vector<std::string> AffordableZones(const PlayView& view) {
    std::vector<std::string> zones;
    for (const TileUnlockInteractionTrigger* zone : view.Objects<TileUnlockInteractionTrigger>()) {
        if (zone->Tile() != nullptr && !zone->Tile()->Unlocked() && zone->Offered() &&
            zone->HasEnoughTiles() && TileUnlockPlanner::Affordable(view, *zone))
            zones.push_back(zone->Tile()->GetId());
    }
    for (const BuildController* site : view.Objects<BuildController>()) {
        if (site->IsInteractable() && ConstructionPlanner::Affordable(view, *site))
            zones.push_back(ConstructionPlanner::SiteName(*site));
    }
    return zones;
}

// Seconds in a row the hero was steered towards a place it was not at without getting any nearer. Inside
// the zone it walks to, it is there.
class StallWatch {
public:
    void Sample(const PlayView& view, const AutoplayPlayer& player, float interval) {
        const Intent* intent = player.Current();
        const engine::Vector3 hero = view.HeroPosition();
        const bool inZone = intent != nullptr && intent->zoneRadius > 0.0f &&
                            PlayView::FlatDistance(hero, intent->zoneCentre) <=
                                intent->zoneRadius - AutoplayPlayer::ZONE_DEPTH;
        const bool walking = intent != nullptr && !intent->IsTap() && !inZone &&
                             PlayView::FlatDistance(hero, intent->destination) > intent->arrivalRadius + 0.5f;
        if (walking && PlayView::FlatDistance(hero, last_) < 0.2f) {
            current_ += interval;
            longest_ = std::max(longest_, current_);
        } else {
            current_ = 0.0f;
        }
        last_ = hero;
    }
    float Longest() const { return longest_; }

private:
    engine::Vector3 last_{};
    float current_ = 0.0f;
    float longest_ = 0.0f;
};

// The level as it is today: three coins (one of them on land to buy first), unlock zones beside the open
// middle, construction sites, a grove and a crop field on open land. The player collects every coin,
// pays for every zone it can afford and harvests both, within the bound; on the way it never stands
// steered against a wall, and no level waits long for its confirmation.
TEST(Autoplay, CollectsEveryCoinAndPaysForEveryZoneItCanAffordOnTheDefaultLevel) {
    constexpr double kBound = 120.0;
    engine::TempFolder folder;
    Game game(folder.Path());
    AutoplayPlayer& player = game.Play();
    PacingReport report(game.host->World());
    game.host->Engine().AddFrameEndHook([&report](float) { report.AfterFrame(); });
    StallWatch stalls;
    float locked = 0.0f;
    float longestLocked = 0.0f;
    bool done = false;
    while (!done && game.GameTime() < kBound) {
        game.StepSeconds(0.5f);
        const PlayView view = game.View();
        stalls.Sample(view, player, 0.5f);
        locked = view.Idle()->IsLevelLocked() ? locked + 0.5f : 0.0f;
        longestLocked = std::max(longestLocked, locked);
        done = CoinsOnTheGround(view) == 0 && AffordableZones(view).empty() && view.Amount("wood") > 0.0f &&
               view.Amount("food") > 0.0f;
    }
    const PlayView view = game.View();
    EXPECT_TRUE(done) << "after " << game.GameTime() << " s: " << CoinsOnTheGround(view) << " coins left, "
                      << AffordableZones(view).size() << " affordable zones, wood " << view.Amount("wood")
                      << ", food " << view.Amount("food");
    EXPECT_TRUE(player.Milestones().Reached("every coin collected"));
    EXPECT_TRUE(player.Milestones().Reached("first tile unlocked"));
    EXPECT_TRUE(player.Milestones().Reached("level 3")) << "the level-up dialog was confirmed";
    EXPECT_LE(longestLocked, 3.0f) << "seconds a reached level waited for its confirmation";
    EXPECT_LE(stalls.Longest(), 2.0f) << "seconds steered without headway";
    // As someone watching it sees it: it hardly ever stands about while there is something to do, never
    // long, and walks the ways it sets out on, not in circles.
    const PlayHabits& habits = player.Habits();
    EXPECT_GT(habits.BusySeconds(), 0.5 * game.GameTime());
    EXPECT_LE(habits.StillShare(), 0.05) << habits.Line();
    EXPECT_LE(habits.LongestStill(), 1.0) << habits.Line();
    EXPECT_GE(habits.WalksArrived(), 4) << habits.Line();
    EXPECT_LE(habits.WorstDetour(), 1.5) << habits.Line();
    EXPECT_EQ(habits.WalksGivenUp(), 0) << habits.Line();

    // The same run's pacing report: well formed, its timeline rising in steps of the interval, every
    // point holding every currency, and the milestones the player saw.
    report.Finish();
    const nlohmann::json json = nlohmann::json::parse(report.ToJson(), nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << report.ToJson();
    EXPECT_EQ(json.at("format"), PacingReport::FORMAT);
    const nlohmann::json& timeline = json.at("timeline");
    ASSERT_GE(timeline.size(), static_cast<size_t>(game.GameTime() / PacingReport::INTERVAL));
    for (size_t i = 0; i < timeline.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        for (const auto& id : json.at("currencies"))
            EXPECT_TRUE(timeline[i].at("currencies").contains(id.get<std::string>())) << id;
        EXPECT_TRUE(timeline[i].at("counts").contains("tiles"));
        if (i == 0)
            continue;
        const double step = timeline[i].at("time").get<double>() - timeline[i - 1].at("time").get<double>();
        EXPECT_GT(step, 0.0) << "the timeline rises";
        EXPECT_LE(step, PacingReport::INTERVAL + 0.05);
        EXPECT_GE(timeline[i].at("level").get<int>(), timeline[i - 1].at("level").get<int>());
    }
    EXPECT_GT(timeline.back().at("counts").at("tiles").get<double>(),
              timeline.front().at("counts").at("tiles").get<double>());
    std::set<std::string> reported;
    for (const auto& milestone : json.at("milestones"))
        reported.insert(milestone.at("name").get<std::string>());
    for (const auto& milestone : player.Milestones().All())
        EXPECT_TRUE(reported.count(milestone.name)) << milestone.name;
}

// The red camp's land open from the start, with money for a few soldiers and a coin lying in the camp's
// sight: the player recruits what it can pay and keeps out of the camp's sight, coin or not, while its
// soldiers are too few for it. Given money for the rest, it recruits to the cap, never past it, then leads
// the soldiers against the camp and beats it, within the bound, and picks the coin up afterwards.
TEST(Autoplay, RecruitsToTheCapKeepingAwayFromTheCampThenBeatsIt) {
    constexpr double kBound = 60.0;
    engine::TempFolder folder;
    Game game(folder.Path());
    game.StepSeconds(0.1f);
    engine::World& world = game.host->World();
    auto* barrack = world.FindObjectOfType<BarrackController>();
    BattleManager* battle = BattleManager::In(world);
    ASSERT_NE(barrack, nullptr);
    ASSERT_NE(battle, nullptr);
    TileController* campLand = nullptr;
    for (TileController* tile : world.FindObjectsOfType<TileController>(true))
        campLand = tile->GetId() == "e5" ? tile : campLand;
    ASSERT_NE(campLand, nullptr);
    campLand->Unlock();
    game.StepSeconds(0.5f);
    FormationController* camp = nullptr;
    for (FormationController* formation : world.FindObjectsOfType<FormationController>())
        camp = !formation->Soldiers().empty() && !formation->Soldiers()[0]->IsFriendly() ? formation : camp;
    ASSERT_NE(camp, nullptr);
    const engine::Vector3 campMiddle = camp->GetTransform().GetPosition();
    // One coin is left, in front of the camp's first row; the others would pay for soldiers.
    std::vector<CollectibleController*> coins = world.FindObjectsOfType<CollectibleController>();
    ASSERT_FALSE(coins.empty());
    const engine::Handle<CollectibleController> lure(coins.back());
    lure->GetTransform().SetPosition(campMiddle + engine::Vector3{0.0f, 0.0f, -4.5f});
    coins.pop_back();
    for (CollectibleController* other : coins)
        world.Destroy(other->GetObject());
    IdleFramework::CurrencyController* money = game.View().Idle()->MainCurrency();
    money->SetAmount(2 * 25.0f);

    AutoplayPlayer& player = game.Play();
    const float soldiers0 = game.View().Amount("soldiers");
    float mostSoldiers = soldiers0;
    const auto watch = [&] { mostSoldiers = std::max(mostSoldiers, game.View().Amount("soldiers")); };
    const double firstSitting = game.GameTime() + 20.0;
    bool seen = false;
    while (game.GameTime() < firstSitting) {
        game.StepSeconds(0.25f);
        watch();
        seen = seen || battle->HasAttackers();
    }
    EXPECT_FALSE(seen) << "the camp never saw the hero while its soldiers were too few for it";
    EXPECT_TRUE(lure.IsAlive() && !lure->Collected()) << "the coin in the camp's sight waits";
    // The money and the level's reward pay for a few soldiers, too few for the camp.
    EXPECT_GE(game.View().Amount("soldiers") - soldiers0, 2.0f);
    ASSERT_FALSE(barrack->HasMaxSoldiers());
    ASSERT_LT(Troops::Recruits(game.View()).size(), Troops::Enemies(*camp).size());

    money->SetAmount(money->Amount() + 10 * 25.0f);
    const double paid = game.GameTime();
    bool full = false;
    // The other kingdom's camps stand on land still closed: this camp is all there is to beat.
    const auto beaten = [&] { return Troops::Enemies(*camp).empty(); };
    while (game.GameTime() - paid < kBound && !beaten()) {
        game.StepSeconds(0.25f);
        watch();
        full = full || barrack->HasMaxSoldiers();
        seen = seen || (!full && battle->HasAttackers());
    }
    EXPECT_FALSE(seen) << "attacked before the barrack was full";
    EXPECT_TRUE(player.Milestones().Reached("barrack full"));
    EXPECT_TRUE(beaten()) << "within " << kBound << " s";
    EXPECT_TRUE(player.Milestones().Reached("first enemy defeated"));
    EXPECT_LE(mostSoldiers, static_cast<float>(barrack->CurrentMaxSoldiers()))
        << "never paid past the maximum";
    const auto picked = [&lure] { return !lure.IsAlive() || lure->Collected(); };
    for (int second = 0; second < 20 && !picked(); ++second)
        game.StepSeconds(1.0f);
    EXPECT_TRUE(picked()) << "the coin is picked up once the camp is beaten";
}

// A planner of the test's own: walks to the waypoints one after the other, as the player walks to any
// destination, and has nothing else to do.
class WalkThrough : public Planner {
public:
    static constexpr float ARRIVAL = 1.0f;

    explicit WalkThrough(std::vector<engine::Vector3> waypoints) : waypoints_(std::move(waypoints)) {}

    void Propose(const PlayView& view, std::vector<Intent>& intents) override {
        while (reached_ < waypoints_.size() &&
               PlayView::FlatDistance(view.HeroPosition(), waypoints_[reached_]) < ARRIVAL + 0.3f)
            ++reached_;
        if (reached_ == waypoints_.size())
            return;
        const std::optional<engine::Vector3> stand = view.StandingPoint(waypoints_[reached_]);
        if (!stand)
            return;
        Intent intent;
        intent.kind = IntentKind::Advance;
        intent.destination = *stand;
        intent.arrivalRadius = ARRIVAL;
        intent.label = "to waypoint " + std::to_string(reached_);
        intents.push_back(std::move(intent));
    }
    int Remaining(const PlayView& /*view*/) const override { return 1; }

    size_t Reached() const { return reached_; }
    size_t Count() const { return waypoints_.size(); }

private:
    std::vector<engine::Vector3> waypoints_;
    size_t reached_ = 0;
};

struct TightSpot {
    const char* name;
    // The land open besides the middle, as the save record the game starts from holds it.
    std::vector<std::string> openLand;
    std::vector<engine::Vector3> waypoints;
};

class AutoplayTightSpots : public ::testing::TestWithParam<TightSpot> {};

// The places on the default level where the way is narrow for the hero's body: past the iron mine's rocks
// from the bridge onto the land north of the mine, and between the grove's two southern trees, less than
// the hero's width apart. The player walks through (or around) each without getting stuck or giving the
// way up.
TEST_P(AutoplayTightSpots, ThePlayerGetsThroughWithoutGettingStuck) {
    constexpr double kBound = 40.0;
    const TightSpot& spot = GetParam();
    engine::TempFolder folder;
    nlohmann::json save = {{"entities", nlohmann::json::object()}};
    for (const std::string& land : spot.openLand)
        save["entities"][land] = {{"data", {{"unlocked", true}}}};
    std::ofstream(folder / "save_data.json") << save.dump();
    Game game(folder.Path());
    auto walk = std::make_unique<WalkThrough>(spot.waypoints);
    const WalkThrough& route = *walk;
    std::vector<std::unique_ptr<Planner>> planners;
    planners.push_back(std::move(walk));
    AutoplayPlayer& player = game.Play(std::move(planners));
    while (route.Reached() < route.Count() && game.GameTime() < kBound)
        game.StepSeconds(0.5f);
    EXPECT_EQ(route.Reached(), route.Count())
        << "waypoints reached by " << kBound << " s; the hero is at " << game.View().HeroPosition().x << ", "
        << game.View().HeroPosition().z;
    EXPECT_EQ(player.Habits().WalksGivenUp(), 0) << player.Habits().Line();
    EXPECT_LE(player.Habits().LongestStill(), 1.0) << player.Habits().Line();
}

INSTANTIATE_TEST_SUITE_P(DefaultLevel, AutoplayTightSpots,
                         ::testing::Values(TightSpot{"FromTheBridgePastTheMine",
                                                     {"tile:f3", "bridge:f3", "tile:g3", "tile:g4"},
                                                     {{28.0f, 0.0f, 11.0f}}},
                                           TightSpot{"ThroughTheGroveFromTheSouth",
                                                     {},
                                                     {{-8.3f, 0.0f, -7.0f}, {-8.0f, 0.0f, 0.5f}}}),
                         [](const ::testing::TestParamInfo<TightSpot>& info) { return info.param.name; });

struct StationWalk {
    const char* name;
    bool mapShownAtStart;
};

class AutoplayPastAStation : public ::testing::TestWithParam<StationWalk> {};

// The home station on d1 stands in the way from the north of the tile to its south-west corner. The
// player walks around its zone, so the map never opens on the way; with the map open from the start
// (the hero held) it closes the map first. Either way it gets there and can be steered at the end.
TEST_P(AutoplayPastAStation, ThePlayerWalksAroundItsZoneAndClosesAMapThatIsOpen) {
    constexpr double kBound = 30.0;
    engine::TempFolder folder;
    nlohmann::json save = {{"entities", {{"tile:d1", {{"data", {{"unlocked", true}}}}}}}};
    std::ofstream(folder / "save_data.json") << save.dump();
    Game game(folder.Path());
    game.StepSeconds(0.1f);
    FastTravelPopup* map = FastTravelPopup::Instance();
    ASSERT_NE(map, nullptr);
    if (GetParam().mapShownAtStart)
        map->Show();
    auto walk = std::make_unique<WalkThrough>(
        std::vector<engine::Vector3>{{3.5f, 0.0f, -16.5f}, {-2.0f, 0.0f, -23.5f}});
    const WalkThrough& route = *walk;
    std::vector<std::unique_ptr<Planner>> planners;
    planners.push_back(std::move(walk));
    planners.push_back(std::make_unique<FastTravelPlanner>());
    game.Play(std::move(planners));
    double shownFor = 0.0;
    while (route.Reached() < route.Count() && game.GameTime() < kBound) {
        game.StepSeconds(0.1f);
        shownFor += map->IsShown() ? 0.1 : 0.0;
    }
    EXPECT_EQ(route.Reached(), route.Count())
        << "waypoints reached by " << kBound << " s; the hero is at " << game.View().HeroPosition().x << ", "
        << game.View().HeroPosition().z;
    EXPECT_FALSE(map->IsShown());
    EXPECT_LE(shownFor, GetParam().mapShownAtStart ? 3.0 : 0.0) << "seconds the map was open on the way";
    EXPECT_TRUE(game.View().Hero()->Controllable());
}

INSTANTIATE_TEST_SUITE_P(DefaultLevel, AutoplayPastAStation,
                         ::testing::Values(StationWalk{"MapClosed", false},
                                           StationWalk{"MapOpenAtStart", true}),
                         [](const ::testing::TestParamInfo<StationWalk>& info) { return info.param.name; });

// What a walk to a goal on the default level came to, with kingdom_east captured and the land of its
// station (e5) and of the home station (d1) open.
struct TravelRun {
    bool reached = false;
    // Game seconds from the start on d1 to the goal.
    double seconds = 0.0;
    bool rode = false;
    // How far from the ride's stop point the hero stood when the ride was over.
    float setDownOff = -1.0f;
    bool controllableAtTheGoal = false;
    int givenUp = 0;
    double longestStill = 0.0;
};

// The hero walks to the north of d1 beside the home station first, then to `goal`.
TravelRun WalkFromHomeTo(const engine::Vector3& goal, bool fastTravel) {
    constexpr double kBound = 60.0;
    const engine::Vector3 start{-1.0f, 0.0f, -18.0f};
    engine::TempFolder folder;
    nlohmann::json save = {
        {"entities",
         {{"tile:d1", {{"data", {{"unlocked", true}}}}}, {"tile:e5", {{"data", {{"unlocked", true}}}}}}}};
    std::ofstream(folder / "save_data.json") << save.dump();
    Game game(folder.Path());
    game.StepSeconds(0.1f);
    for (KingdomController* kingdom : game.host->World().FindObjectsOfType<KingdomController>(true))
        if (kingdom->id == "kingdom_east")
            kingdom->Capture();
    game.StepSeconds(1.0f);
    auto walk = std::make_unique<WalkThrough>(std::vector<engine::Vector3>{start, goal});
    const WalkThrough& route = *walk;
    std::vector<std::unique_ptr<Planner>> planners;
    planners.push_back(std::move(walk));
    planners.push_back(std::make_unique<FastTravelPlanner>());
    AutoplayPlayer& player = game.Play(std::move(planners));
    player.SetFastTravel(fastTravel);
    const FastTravelManager* manager = FastTravelManager::Instance();
    TravelRun run;
    if (manager == nullptr)
        return run;
    double startedAt = -1.0;
    engine::Vector3 stop{};
    bool riding = false;
    while (route.Reached() < route.Count() && game.GameTime() < kBound) {
        game.host->StepFrames(1);
        if (startedAt < 0.0 && route.Reached() >= 1)
            startedAt = game.GameTime();
        if (manager->IsRiding()) {
            run.rode = riding = true;
            stop = manager->Destination()->StopPosition();
        } else if (riding) {
            riding = false;
            run.setDownOff = PlayView::FlatDistance(game.View().HeroPosition(), stop);
        }
    }
    run.reached = route.Reached() == route.Count();
    run.seconds = game.GameTime() - startedAt;
    run.controllableAtTheGoal = game.View().Hero()->Controllable();
    run.givenUp = player.Habits().WalksGivenUp();
    run.longestStill = player.Habits().LongestStill();
    return run;
}

// From beside the home station to the far side of kingdom_east's land, the walk goes round by the middle
// of the map; the ride from the home station to kingdom_east's saves far more than the margin. The
// player rides, is set down at the station's stop point and gets to the goal sooner than on foot.
TEST(AutoplayFastTravel, RidesToAFarGoalInACapturedKingdomAndGetsThereSooner) {
    const engine::Vector3 goal{12.0f, 0.0f, 21.0f};
    const TravelRun riding = WalkFromHomeTo(goal, true);
    const TravelRun walking = WalkFromHomeTo(goal, false);
    ASSERT_TRUE(riding.reached);
    ASSERT_TRUE(walking.reached);
    EXPECT_TRUE(riding.rode);
    EXPECT_FALSE(walking.rode) << "fast travel off walks";
    EXPECT_GE(riding.setDownOff, 0.0f) << "the ride ended";
    EXPECT_LT(riding.setDownOff, 0.5f) << "set down at kingdom_east's stop point";
    EXPECT_LT(riding.seconds, walking.seconds) << "game seconds from d1 to the goal";
    EXPECT_TRUE(riding.controllableAtTheGoal);
    EXPECT_EQ(riding.givenUp, 0);
    EXPECT_LE(riding.longestStill, 1.0) << "waiting for the map and the ride is not standing idle";
}

// A goal a short walk from the home station (on d2) or in the middle of the map, about as far from
// kingdom_east's stop point as from the hero, is walked to: no ride saves enough.
TEST(AutoplayFastTravel, AShortGoalNeverRides) {
    for (const engine::Vector3 goal :
         {engine::Vector3{-3.0f, 0.0f, -8.0f}, engine::Vector3{2.0f, 0.0f, 2.0f}}) {
        const TravelRun run = WalkFromHomeTo(goal, true);
        EXPECT_TRUE(run.reached) << goal.x << ", " << goal.z;
        EXPECT_FALSE(run.rode) << goal.x << ", " << goal.z;
        EXPECT_EQ(run.givenUp, 0) << goal.x << ", " << goal.z;
    }
}

// The red kingdom's land open, with money for five soldiers and more: the player recruits to the cap,
// keeps off the flag while its defenders stand, beats the camp and then stands at the flag until the
// kingdom is taken, within the bound.
TEST(Autoplay, RecruitsBeatsTheRedCampAndTakesItsFlag) {
    constexpr double kBound = 90.0;
    engine::TempFolder folder;
    Game game(folder.Path());
    game.StepSeconds(0.1f);
    engine::World& world = game.host->World();
    auto* barrack = world.FindObjectOfType<BarrackController>();
    KingdomController* east = nullptr;
    for (KingdomController* kingdom : world.FindObjectsOfType<KingdomController>(true))
        east = kingdom->id == "kingdom_east" ? kingdom : east;
    ASSERT_NE(barrack, nullptr);
    ASSERT_NE(east, nullptr);
    for (TileController* tile : world.FindObjectsOfType<TileController>(true))
        if (tile->GetId() == "e5")
            tile->Unlock();
    game.StepSeconds(0.5f);
    auto* zone = east->Flag()->GetObject().GetComponentInChildren<FlagCaptureController>();
    ASSERT_NE(zone, nullptr);
    game.View().Idle()->MainCurrency()->SetAmount(12 * 25.0f);

    AutoplayPlayer& player = game.Play();
    const double start = game.GameTime();
    bool tooEarly = false;
    while (game.GameTime() - start < kBound && !east->Captured()) {
        game.StepSeconds(0.25f);
        tooEarly = tooEarly || (zone->IsInteracting() && FlagPlanner::Defenders(*east) > 0);
    }
    EXPECT_TRUE(east->Captured()) << "within " << kBound << " s";
    EXPECT_FALSE(tooEarly) << "no capture began while defenders stood";
    game.StepSeconds(1.0f);
    EXPECT_TRUE(player.Milestones().Reached("kingdom_east captured"));
}

// A restart in the middle of a run: the record the game writes first after the load holds the same values
// as the one written when it quit, and the run, played on, reaches the milestones a run without the
// restart reaches, within the bound.
TEST(Autoplay, ARestartInTheMiddleLosesNothingAndTheRunReachesItsMilestones) {
    constexpr float kFirstSitting = 50.0f;
    constexpr double kBound = 150.0;
    engine::TempFolder folder;
    std::set<std::string> reached;
    {
        Game first(folder.Path());
        first.Play();
        first.StepSeconds(kFirstSitting);
        for (const auto& milestone : first.Play().Milestones().All())
            reached.insert(milestone.name);
    }
    const std::filesystem::path record = folder / "save_data.json";
    const std::string savedAtQuit = ReadFile(record);
    ASSERT_NE(savedAtQuit.find("tile:b3"), std::string::npos) << "the first sitting bought land";

    Game second(folder.Path(), 6);
    second.StepSeconds(0.1f);  // the load, in the first frame
    std::filesystem::remove(record);
    second.StepSeconds(3.0f);  // the first auto-save after the load, with nobody playing
    ASSERT_TRUE(std::filesystem::exists(record)) << "the game saved after the load";
    EXPECT_EQ(ReadFile(record), savedAtQuit);

    AutoplayPlayer& player = second.Play();
    const std::set<std::string> expected = {"first tile unlocked",
                                            "first coin collected",
                                            "every coin collected",
                                            "first food harvested",
                                            "first wood harvested",
                                            "level 2",
                                            "level 3",
                                            "level 4",
                                            "level 5"};
    while (second.GameTime() + kFirstSitting < kBound) {
        second.StepSeconds(1.0f);
        for (const auto& milestone : player.Milestones().All())
            reached.insert(milestone.name);
        if (std::includes(reached.begin(), reached.end(), expected.begin(), expected.end()))
            break;
    }
    for (const std::string& milestone : expected)
        EXPECT_TRUE(reached.count(milestone)) << milestone << " by " << kBound << " s";
}

}  // namespace
}  // namespace crownfield
