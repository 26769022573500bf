/*
 * Plays the building sites of the default level end to end in a headless game. A site is found by
 * its name in the object tree, and its state is then read through the buildable and its zone. One
 * test checks how the level sets out its three sites at the start. The other steers the hero into
 * the house site by touch, waits for the building to stand, then drops that game and starts a
 * second one. The two runs share nothing but the fixture's folder, so the first game must be gone,
 * and saved, before the second is built.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DefaultLevelGame.h"
#include "construction/BuildAnimator.h"
#include "construction/BuildController.h"
#include "construction/BuildableController.h"
#include "construction/BuildableGateController.h"
#include "engine/platform/TempFolder.h"
#include "game/GameManager.h"
#include "idle/IdleManager.h"
#include "idle/InterfaceManager.h"
#include "tiles/TileController.h"
#include "tiles/TileFeatureController.h"

namespace crownfield {
namespace {

using testing::DefaultLevelGame;

// Drags are measured from this point: with 60 pixels of drag, a target due east puts the finger at
// (700, 300).
constexpr engine::Vector2 kTouch{640.0f, 300.0f};
constexpr float kDragPixels = 60.0f;

// The building of the site "Construction <id>".
BuildableController* Site(engine::World& world, const std::string& id) {
    // Inactive objects are searched too, since a site on closed land, such as the wonder, is
    // switched off at the start.
    for (BuildableController* buildable : world.FindObjectsOfType<BuildableController>(true)) {
        // The climb begins at the buildable's own object, so the site's name may sit on it or on
        // an ancestor at any height.
        for (const engine::SceneObject* up = &buildable->GetObject(); up != nullptr; up = up->GetParent()) {
            if (up->GetName() == "Construction " + id)
                return buildable;
        }
    }
    // An unknown id ends here, so callers assert on the result before they use it.
    return nullptr;
}

// A game played, quit and started again on the same data folder.
class ConstructionOnTheDefaultLevel : public ::testing::Test {
protected:
    GameHostOptions Options() const {
        GameHostOptions options;
        // With an empty folder the game would fall back to a temporary one of its own, and the
        // second run would find no save.
        options.dataFolder = folder.Path();
        return options;
    }
    // The finger offset that walks the hero towards `target` (screen up is the world's +z).
    static engine::Vector2 Towards(const DefaultLevelGame& game, const engine::Vector3& target) {
        const engine::Vector3 way = target - game.HeroPosition();
        // Normalizing drops the distance, so the finger stays 60 pixels out however close the hero
        // is.
        return kTouch + engine::Vector2{way.x, way.z}.Normalized() * kDragPixels;
    }
    // Measured on the ground: a difference in height between hero and target does not count.
    static float Distance(const DefaultLevelGame& game, const engine::Vector3& target) {
        engine::Vector3 way = target - game.HeroPosition();
        way.y = 0.0f;
        return way.Magnitude();
    }

    engine::TempFolder folder;  // outlives both games, which save into it when they go
};

TEST_F(ConstructionOnTheDefaultLevel, TheLevelHasAHouseOnOpenLandABridgeBehindAGateAndAWonderOnClosedLand) {
    DefaultLevelGame game(Options());
    BuildableController* house = Site(game.World(), "house");
    BuildableController* bridge = Site(game.World(), "bridge");
    BuildableController* wonder = Site(game.World(), "wonder");
    ASSERT_NE(house, nullptr);
    ASSERT_NE(bridge, nullptr);
    ASSERT_NE(wonder, nullptr);
    EXPECT_EQ(house->Zone()->Costs().size(), 2u);
    // The cost is one total over both currencies: 300 money and 200 wood, as the next test pays
    // them.
    EXPECT_FLOAT_EQ(house->Zone()->Cost(), 500.0f);
    EXPECT_EQ(house->Zone()->AnimatorCount(), 4);
    EXPECT_TRUE(house->Zone()->GetObject().IsActiveInHierarchy());
    EXPECT_EQ(wonder->Zone()->Costs().size(), 3u) << "money, wood and iron";
    EXPECT_FALSE(wonder->GetObject().IsActiveInHierarchy()) << "its land is closed";
    const auto* gates = game.World().FindObjectOfType<BuildableGateController>();
    ASSERT_NE(gates, nullptr);
    EXPECT_EQ(gates->Buildable(), bridge);
    EXPECT_FALSE(gates->Unlocked());
    for (BuildableController* site : {house, bridge, wonder})
        EXPECT_EQ(site->CurrentState(), BuildableController::State::Build);
}

TEST_F(ConstructionOnTheDefaultLevel,
       ADragIntoTheHouseSitePaysForTheHouseWhichRisesAndStillStandsAfterARestart) {
    // Kept outside the inner block so that the first game's final amounts outlive it.
    float xpBuilt = 0.0f;
    float moneyLeft = 0.0f;
    float woodLeft = 0.0f;
    {
        DefaultLevelGame game(Options());
        IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance();
        ASSERT_NE(idle, nullptr);
        // A player at the second level, where the house's XP does not fill the level.
        idle->AddXp(idle->CurrentLevelXp());
        idle->LevelUp();
        // Levels count from zero, so 1 is the second level.
        ASSERT_EQ(idle->CurrentLevel(), 1);
        IdleFramework::CurrencyController* money = idle->MainCurrency();
        IdleFramework::CurrencyController* wood = idle->GetCurrency("wood");
        ASSERT_NE(wood, nullptr);
        // Both amounts exceed the price, so the 150 and 60 left over show that exactly the price
        // was taken.
        money->SetAmount(450.0f);
        wood->SetAmount(260.0f);
        const float xp = idle->CurrentXp();
        int icons = 0;
        GameManager::Instance()->InterfaceManager()->onParticleAnimation.AddListener([&icons] { ++icons; });

        BuildableController* house = Site(game.World(), "house");
        ASSERT_NE(house, nullptr);
        BuildController& zone = *house->Zone();
        std::vector<int32_t> played;
        // The index is captured by value, so each listener reports its own piece, while the shared
        // list records the order they finish in.
        for (int32_t piece = 0; piece < zone.AnimatorCount(); ++piece)
            zone.AnimatorAt(piece)->onAnimationDone.AddListener(
                [&played, piece] { played.push_back(piece); });

        const engine::Vector3 pad = zone.GetTransform().GetPosition();
        game.Press(kTouch);
        // The direction is worked out anew each frame, and ten seconds is the limit. Stopping at
        // 0.6 leaves some slack for the frame that lifts the finger before the check against 1.0.
        for (int frame = 0; frame < 10 * 60 && Distance(game, pad) > 0.6f; ++frame)
            game.HoldAt(Towards(game, pad));
        game.Lift(Towards(game, pad));
        ASSERT_LT(Distance(game, pad), 1.0f) << "the hero never reached the site";

        // No finger is down here: the hero just stands on the pad while the site is paid for and
        // built.
        for (int frame = 0; frame < 20 * 60 && house->CurrentState() != BuildableController::State::Ready;
             ++frame)
            game.Step();
        ASSERT_EQ(house->CurrentState(), BuildableController::State::Ready) << "the house was never finished";
        EXPECT_FLOAT_EQ(money->Amount(), 150.0f);
        EXPECT_FLOAT_EQ(wood->Amount(), 60.0f);
        EXPECT_EQ(played, (std::vector<int32_t>{0, 1, 2, 3})) << "the pieces in order, each once";
        EXPECT_FLOAT_EQ(idle->CurrentXp(), xp + zone.buildCompleteXp);
        EXPECT_GE(icons, 2) << "money and wood flew from the bar";
        EXPECT_TRUE(house->ReadyLook()->IsActiveInHierarchy());
        // The amounts are read a second after completion, so a late change is included in what the
        // restart is compared with.
        game.StepSeconds(1.0f);
        xpBuilt = idle->CurrentXp();
        moneyLeft = money->Amount();
        woodLeft = wood->Amount();
    }
    DefaultLevelGame again(Options());
    // Fetched again, because the pointers of the inner block belonged to the game that has ended.
    IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance();
    BuildableController* house = Site(again.World(), "house");
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->CurrentState(), BuildableController::State::Ready) << "standing from the first frame";
    EXPECT_TRUE(house->ReadyLook()->IsActiveInHierarchy());
    EXPECT_FALSE(house->BuildLook()->IsActiveSelf());
    // Gives a repeated reward or payment time to show up before the amounts are compared.
    again.StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(idle->CurrentXp(), xpBuilt) << "nothing granted again";
    EXPECT_FLOAT_EQ(idle->MainCurrency()->Amount(), moneyLeft);
    EXPECT_FLOAT_EQ(idle->GetCurrency("wood")->Amount(), woodLeft);
    EXPECT_FALSE(house->Zone()->IsInteractable());
}

}  // namespace
}  // namespace crownfield
