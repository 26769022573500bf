#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "DefaultLevelGame.h"
#include "engine/core/World.h"
#include "engine/platform/FileAnalyticsSink.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/VirtualCamera.h"
#include "engine/time/Time.h"
#include "idle/IdleManager.h"
#include "military/StyleController.h"
#include "military/army/BarrackController.h"
#include "military/army/BattleManager.h"
#include "military/army/SoldierAttackState.h"
#include "military/army/SoldierDefendPlayerState.h"
#include "military/conquest/FlagCaptureController.h"
#include "military/conquest/KingdomController.h"
#include "military/conquest/UnlockWithKingdomsController.h"
#include "tiles/LandTileController.h"
#include "tiles/TileController.h"

namespace crownfield {
namespace {

using testing::DefaultLevelGame;

constexpr engine::Vector2 kTouch{640.0f, 300.0f};
constexpr float kDragPixels = 60.0f;

float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
    a.y = b.y = 0.0f;
    return engine::Vector3::Distance(a, b);
}

template <class T>
T* Find(engine::World& world, const std::string& name) {
    engine::SceneObject* object = world.FindObjectByName(name);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// The default level's conquest played with the joystick: recruits from the barrack by the start, the red
// kingdom on e5 taken at its flag, the violet one in the north-west, and the monument of both.
class ConquestOnTheDefaultLevel : public ::testing::Test {
protected:
    GameHostOptions Options() const {
        GameHostOptions options;
        options.dataFolder = folder.Path();
        return options;
    }

    // Holds the finger towards `target` until the hero is within `reach` of it, `stop()` holds or
    // `seconds` passed, then lifts it; true when it got there or stopped.
    template <class Condition>
    static bool WalkTo(DefaultLevelGame& game, engine::Vector3 target, float reach, float seconds,
                       Condition stop) {
        game.Press(kTouch);
        bool stopped = false;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            stopped = stop();
            if (stopped || FlatDistance(game.HeroPosition(), target) <= reach)
                break;
            const engine::Vector3 way = target - game.HeroPosition();
            game.HoldAt(kTouch + engine::Vector2{way.x, way.z}.Normalized() * kDragPixels);
        }
        game.Lift(kTouch);
        return stopped || FlatDistance(game.HeroPosition(), target) <= reach + 0.5f;
    }
    static bool WalkTo(DefaultLevelGame& game, engine::Vector3 target, float reach, float seconds) {
        return WalkTo(game, target, reach, seconds, [] { return false; });
    }
    template <class Condition>
    static bool StepUntil(DefaultLevelGame& game, Condition done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && !done(); ++frame)
            game.Step();
        return done();
    }

    // Every line of the analytics file, parsed: one object each of exactly time, kind, name and value.
    std::vector<nlohmann::json> AnalyticsLines() const {
        std::ifstream file(folder / engine::FileAnalyticsSink::kFileName);
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(file, line);) {
            nlohmann::json event = nlohmann::json::parse(line);
            EXPECT_EQ(event.size(), 4u) << line;
            EXPECT_TRUE(event.at("time").is_string()) << line;
            EXPECT_TRUE(event.at("kind").is_string()) << line;
            EXPECT_TRUE(event.at("name").is_string()) << line;
            EXPECT_TRUE(event.at("value").is_number() || event.at("value").is_null()) << line;
            lines.push_back(std::move(event));
        }
        return lines;
    }
    std::vector<std::string> LevelsReached() const {
        std::vector<std::string> names;
        for (const nlohmann::json& line : AnalyticsLines())
            if (line.at("kind") == "service.design" &&
                line.at("name").get<std::string>().rfind("LevelReached:", 0) == 0)
                names.push_back(line.at("name"));
        return names;
    }

    static engine::Color DrawnGround(engine::World& world, const std::string& tile) {
        const auto* land = Find<LandTileController>(world, "Tile " + tile);
        return land->BasicTile()->GetComponent<engine::render::MeshRenderer>()->GetDrawnColor(0);
    }
    static float Kingdoms() {
        return IdleFramework::IdleManager::Instance()->GetCurrency("kingdoms")->Amount();
    }

    engine::TempFolder folder;
};

// Five recruits, then to the red flag on e5 and stay: its defenders charge, the recruits are called and
// fight, and 8 s after the hero stepped in the kingdom is taken: one kingdom counted, the barrack's
// maximum at 7, the land turned to the player's grass ring by ring, the capture in the analytics file.
// Taking the violet flag as well raises the monument; after a restart all of it stands as it was and
// nothing of it happens again.
TEST_F(ConquestOnTheDefaultLevel, RecruitsTakeTheRedFlagThenBothKingdomsRaiseTheMonument) {
    {
        DefaultLevelGame game(Options());
        engine::World& world = game.World();
        auto* barrack = world.FindObjectOfType<BarrackController>();
        BattleManager* battle = BattleManager::In(world);
        auto* east = Find<KingdomController>(world, "Kingdom kingdom_east");
        auto* north = Find<KingdomController>(world, "Kingdom kingdom_north");
        auto* monument = Find<UnlockWithKingdomsController>(world, "Kingdom Unlock monument");
        ASSERT_NE(barrack, nullptr);
        ASSERT_NE(battle, nullptr);
        ASSERT_NE(east, nullptr);
        ASSERT_NE(north, nullptr);
        ASSERT_NE(monument, nullptr);
        const engine::Color playerGrass = engine::Color(0x7c / 255.0f, 0xb3 / 255.0f, 0x42 / 255.0f, 1.0f);

        ASSERT_TRUE(WalkTo(game, barrack->GetTransform().GetPosition(), 0.8f, 10.0f));
        ASSERT_TRUE(StepUntil(
            game, [&] { return barrack->HasMaxSoldiers(); }, 15.0f));
        EXPECT_EQ(barrack->NumSoldiers(), 5);

        Find<TileController>(world, "Tile e5")->Unlock();
        game.StepSeconds(0.5f);
        auto* zone = east->Flag()->GetObject().GetComponentInChildren<FlagCaptureController>();
        ASSERT_NE(zone, nullptr);
        // The barrack's hall stands between its zone and the flag: the hero goes round it on its west
        // side and comes to the flag from the south-west, out of the camp's sight.
        const float zoneZ = barrack->GetTransform().GetPosition().z;
        for (const engine::Vector3 corner :
             {engine::Vector3{7.0f, 0.0f, zoneZ}, engine::Vector3{7.0f, 0.0f, 12.5f},
              engine::Vector3{11.0f, 0.0f, 12.5f}})
            ASSERT_TRUE(WalkTo(game, corner, 0.8f, 10.0f));
        ASSERT_TRUE(WalkTo(game, zone->GetTransform().GetPosition(), 1.5f, 20.0f, [&] {
            return zone->IsInteracting();
        })) << "at the red flag";
        const double entered = engine::Time::GameTime();
        bool attacked = false;
        bool fought = false;
        std::optional<double> capturedAfter;
        for (int frame = 0; frame < 12 * 60 && !capturedAfter; ++frame) {
            game.Step();
            attacked = attacked || battle->HasAttackers();
            for (const auto& recruit : barrack->Soldiers())
                fought = fought || (recruit && (recruit->CurrentTarget() != nullptr));
            if (east->Captured())
                capturedAfter = engine::Time::GameTime() - entered;
        }
        game.Step();
        EXPECT_EQ(engine::render::VirtualCamera::Live(world),
                  east->VirtualCamera()->GetComponent<engine::render::VirtualCamera>())
            << "the camera cuts to the kingdom";
        ASSERT_TRUE(capturedAfter.has_value()) << "the red kingdom is taken";
        EXPECT_NEAR(*capturedAfter, 8.0, 0.1);
        EXPECT_TRUE(attacked) << "the defenders charged";
        EXPECT_TRUE(fought) << "the recruits fought";
        EXPECT_FLOAT_EQ(Kingdoms(), 1.0f);
        EXPECT_EQ(barrack->CurrentMaxSoldiers(), 7);
        game.StepSeconds(3.0f);
        for (const char* tile : {"e5", "g4", "g5"}) {
            const engine::Color ground = DrawnGround(world, tile);
            EXPECT_NEAR(ground.g, playerGrass.g, 1e-3f) << tile;
            EXPECT_NEAR(ground.r, playerGrass.r, 1e-3f) << tile;
        }
        EXPECT_TRUE(Find<TileController>(world, "Tile g5")->Unlocked()) << "the capture opened the far side";
        EXPECT_FALSE(east->VirtualCamera()->IsActiveSelf()) << "the shot is over";
        EXPECT_EQ(LevelsReached(), std::vector<std::string>{"LevelReached:kingdom_east"});

        EXPECT_FALSE(monument->Content()->IsActiveSelf()) << "one kingdom is not enough";
        north->Flag()->GetObject().GetComponent<UnlockableController>()->Unlock();
        game.StepSeconds(5.0f);
        EXPECT_FLOAT_EQ(Kingdoms(), 2.0f);
        EXPECT_TRUE(monument->Unlocked());
        EXPECT_TRUE(monument->Content()->IsActiveInHierarchy());
        EXPECT_NEAR(monument->Content()->GetTransform().GetLocalScale().x, 1.0f, 1e-3f);
    }

    DefaultLevelGame game(Options());
    game.StepSeconds(3.0f);
    engine::World& world = game.World();
    auto* east = Find<KingdomController>(world, "Kingdom kingdom_east");
    auto* monument = Find<UnlockWithKingdomsController>(world, "Kingdom Unlock monument");
    EXPECT_TRUE(east->Captured());
    EXPECT_TRUE(Find<KingdomController>(world, "Kingdom kingdom_north")->Captured());
    EXPECT_FLOAT_EQ(Kingdoms(), 2.0f) << "nothing counted again";
    EXPECT_EQ(world.FindObjectOfType<BarrackController>()->CurrentMaxSoldiers(), 9);
    EXPECT_FALSE(east->IsRepainting());
    EXPECT_FALSE(east->VirtualCamera()->IsActiveSelf());
    EXPECT_TRUE(monument->Content()->IsActiveInHierarchy());
    EXPECT_FALSE(monument->IsRevealing());
    EXPECT_EQ(LevelsReached(),
              (std::vector<std::string>{"LevelReached:kingdom_east", "LevelReached:kingdom_north"}))
        << "no capture reported twice";
    EXPECT_FALSE(
        east->Flag()->GetObject().GetComponentInChildren<FlagCaptureController>(true)->IsActiveAndEnabled())
        << "the taken flag's zone stays out of play";
}

}  // namespace
}  // namespace crownfield
