#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "DefaultLevelGame.h"
#include "app/GameHost.h"
#include "engine/platform/TempFolder.h"
#include "game/GameManager.h"
#include "idle/IdleManager.h"
#include "idle/InterfaceManager.h"
#include "idle/UICurrencyController.h"
#include "resources/CollectibleController.h"
#include "resources/nodes/MiningController.h"
#include "resources/nodes/ResourceController.h"
#include "resources/nodes/ResourceVisualController.h"

namespace crownfield {
namespace {

using testing::DefaultLevelGame;

constexpr engine::Vector2 kTouch{640.0f, 300.0f};
constexpr float kDragPixels = 60.0f;

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Vector2{a.x - b.x, a.z - b.z}.Magnitude();
}

// The mining zone nearest to `position` that stands on open land.
MiningController* NearestOpenZone(engine::World& world, const engine::Vector3& position) {
    MiningController* nearest = nullptr;
    for (MiningController* zone : world.FindObjectsOfType<MiningController>()) {
        if (nearest == nullptr || FlatDistance(zone->GetTransform().GetPosition(), position) <
                                      FlatDistance(nearest->GetTransform().GetPosition(), position))
            nearest = zone;
    }
    return nearest;
}

// Drags the finger until the hero stands at `target`'s middle, then lifts it; false when it never gets
// there.
bool WalkTo(DefaultLevelGame& game, const engine::Vector3& target) {
    game.Press(kTouch);
    engine::Vector2 held = kTouch;
    for (int frame = 0; frame < 10 * 60 && FlatDistance(game.HeroPosition(), target) > 0.8f; ++frame) {
        const engine::Vector3 way = target - game.HeroPosition();
        held = kTouch + engine::Vector2{way.x, way.z}.Normalized() * kDragPixels;
        game.HoldAt(held);
    }
    // Lifted where it was held: a finger lifted where it went down is a tap, which fast-forwards.
    game.Lift(held);
    return FlatDistance(game.HeroPosition(), target) < 1.5f;
}

// The grove stands beside the start: the hero walks in, swings its pick, the trees shake and shed, and
// the wood they throw out flies into the hero and up to the bar.
TEST(MiningOnTheDefaultLevel, AtTheGroveTheBarsWoodRises) {
    DefaultLevelGame game;
    IdleFramework::CurrencyController* wood = IdleFramework::IdleManager::Instance()->GetCurrency("wood");
    ASSERT_NE(wood, nullptr);
    IdleFramework::InterfaceManager* hud = GameManager::Instance()->InterfaceManager();
    ASSERT_NE(hud, nullptr);
    IdleFramework::UICurrencyController* bar = hud->GetCurrencyTarget(*wood);
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(wood->Amount(), 0.0f);
    EXPECT_FALSE(bar->GetObject().IsActiveInHierarchy()) << "no wood yet, no wood in the bar";

    MiningController* grove = NearestOpenZone(game.World(), game.HeroPosition());
    ASSERT_NE(grove, nullptr);
    const std::vector<ResourceController*> trees = grove->Ores();
    ASSERT_FALSE(trees.empty());
    EXPECT_EQ(trees.front()->Currency(), wood->GetCurrencyData());
    const auto* looks = trees.front()->GetObject().GetComponent<ResourceVisualController>();
    ASSERT_NE(looks, nullptr);

    ASSERT_TRUE(WalkTo(game, grove->GetTransform().GetPosition())) << "the hero never reached the grove";
    game.StepSeconds(1.0f);
    EXPECT_EQ(game.hero->CurrentState(), PlayerController::State::Mining);
    game.StepSeconds(1.0f);
    EXPECT_LT(trees.front()->CurrentHits(), trees.front()->Hits()) << "the pick struck";
    EXPECT_GT(looks->PiecesPerHit(), 0);
    EXPECT_LT(looks->Pieces().size(), 6u) << "the tree sheds";

    game.StepSeconds(6.0f);
    for (const ResourceController* tree : trees)
        EXPECT_EQ(tree->CurrentHits(), 0) << "felled";
    EXPECT_EQ(game.hero->CurrentState(), PlayerController::State::Idle) << "nothing left to mine";
    const float expected = static_cast<float>(trees.size() * 3);
    EXPECT_FLOAT_EQ(wood->Amount(), expected) << "a piece of wood per blow on each tree, all picked up";
    EXPECT_FLOAT_EQ(bar->CurrentAmount(), expected) << "the bar shows it";
    EXPECT_TRUE(bar->GetObject().IsActiveInHierarchy());
}

// Quits and starts the game again on the same data folder, headless, straight in the game scene.
class TwoSittings : public ::testing::Test {
protected:
    std::unique_ptr<GameHost> Start() {
        GameHostOptions options;
        options.dataFolder = folder.Path();
        options.start = StartScene::Game;
        GameHost::CreateResult created = GameHost::Create(options);
        if (!created.host)
            throw std::runtime_error(created.message);
        created.host->StepFrames(1);
        return std::move(created.host);
    }
    static IdleFramework::IdleManager& Idle(GameHost& host) {
        return *host.World().FindObjectOfType<IdleFramework::IdleManager>(true);
    }

    engine::TempFolder folder;
};

// What mining earned is saved: the wood and the XP come back after a restart, and nothing is paid or
// granted again by the load.
TEST_F(TwoSittings, MinedResourcesAndTheirXpSurviveARestart) {
    float wood = 0.0f;
    float xp = 0.0f;
    {
        std::unique_ptr<GameHost> first = Start();
        IdleFramework::IdleManager& idle = Idle(*first);
        MiningController* grove = NearestOpenZone(first->World(), {});
        ASSERT_NE(grove, nullptr);
        const float xpBefore = idle.CurrentXp();
        grove->Mine();
        grove->Mine();
        PlayerController* hero = first->World().FindObjectOfType<PlayerController>();
        for (CollectibleController* piece : first->World().FindObjectsOfType<CollectibleController>()) {
            if (piece->Amount().Currency() != nullptr && piece->Amount().Currency()->Id() == "wood")
                hero->CollectOre(*piece, hero->GetObject());
        }
        first->StepFrames(30);
        wood = idle.GetCurrency("wood")->Amount();
        xp = idle.CurrentXp();
        ASSERT_GT(wood, 0.0f);
        ASSERT_GT(xp, xpBefore);
    }
    std::unique_ptr<GameHost> second = Start();
    IdleFramework::IdleManager& idle = Idle(*second);
    EXPECT_FLOAT_EQ(idle.GetCurrency("wood")->Amount(), wood);
    EXPECT_FLOAT_EQ(idle.CurrentXp(), xp);
    second->StepFrames(60);
    EXPECT_FLOAT_EQ(idle.GetCurrency("wood")->Amount(), wood) << "nothing credited twice";
    EXPECT_FLOAT_EQ(idle.CurrentXp(), xp);
    MiningController* grove = NearestOpenZone(second->World(), {});
    for (const ResourceController* tree : grove->Ores())
        EXPECT_EQ(tree->CurrentHits(), tree->Hits()) << "the grove stands full at a new start";
}

}  // namespace
}  // namespace crownfield
