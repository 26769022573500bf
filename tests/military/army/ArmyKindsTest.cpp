#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/KindRegistry.h"
#include "content/LevelTestSupport.h"
#include "engine/core/World.h"
#include "engine/platform/ScopedDataFolder.h"
#include "engine/runtime/Engine.h"
#include "game/GameKinds.h"
#include "game/GameManager.h"
#include "idle/IdleKinds.h"
#include "military/MilitaryKinds.h"
#include "military/StyleController.h"
#include "military/army/ArmyKinds.h"
#include "military/army/BattleManager.h"
#include "military/army/FormationController.h"
#include "military/army/HealthBarController.h"
#include "player/PlayerController.h"
#include "player/PlayerKinds.h"
#include "save/SavedEntityImplementation.h"
#include "support/FrameStepping.h"

namespace crownfield {
namespace {

using ::testing::ElementsAreArray;

KindRegistry ArmyLevelKinds() {
    KindRegistry kinds;
    IdleFramework::RegisterKinds(kinds);
    game::RegisterKinds(kinds);
    military::RegisterKinds(kinds);
    player::RegisterKinds(kinds);
    military::army::RegisterKinds(kinds);
    return kinds;
}

// The economy with wood, the two styles, the hero and the battle manager; `camps` is the camps
// section's content.
std::string ArmyLevel(const std::string& camps) {
    return R"({
      "economy": {"kind": "economy", "id": "economy", "currencies": [{"id": "wood"}]},
      "game": {"kind": "gameManager", "economy": "economy", "hero": "hero"},
      "hero": {"kind": "hero", "id": "hero", "position": [0, 0, 0]},
      "battle": {"kind": "battleManager", "hero": "hero", "home": [0, 0, -10]},
      "camps": [)" +
           camps + R"(],
      "styles": [
        {"kind": "style", "id": "blue", "mainColor": "#2f6fd6", "main": true},
        {"kind": "style", "id": "red", "mainColor": "#c62828", "secondaryColor": "#5d1010"}
      ]
    })";
}

const std::string kCamp =
    R"({"kind": "enemyCamp", "id": "north", "position": [0, 0, 20], "economy": "economy", "style": "red", )";

class ArmyKindErrors : public ::testing::TestWithParam<testing::LevelErrorCase> {};

TEST_P(ArmyKindErrors, ReportExactlyTheseErrors) {
    EXPECT_THAT(testing::LoadErrors(ArmyLevelKinds(), GetParam().level),
                ElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ArmyKindErrors,
    ::testing::Values(
        testing::LevelErrorCase{"RewardInACurrencyTheEconomyLacks",
                                ArmyLevel(kCamp + R"("rewards": [{"currency": "money", "amount": 10},
                                                   {"currency": "gold", "amount": 5}]})"),
                                {"camps[0].rewards[1].currency: no currency with id 'gold'"}},
        testing::LevelErrorCase{"RewardOfNothing",
                                ArmyLevel(kCamp + R"("rewards": [{"currency": "wood", "amount": 0}]})"),
                                {"camps[0].rewards[0].amount: must be greater than 0"}},
        testing::LevelErrorCase{"CampOfNobody",
                                ArmyLevel(kCamp + R"("soldiers": 0})"),
                                {"camps[0].soldiers: must be at least 1"}},
        testing::LevelErrorCase{
            "CampInAStyleNobodyDeclared",
            ArmyLevel(R"({"kind": "enemyCamp", "id": "north", "position": [0, 0, 20], "economy": "economy",
                          "style": "green"})"),
            {"camps[0].style: no style with id 'green'"}},
        testing::LevelErrorCase{"StyleWithoutItsColour",
                                R"({"styles": [{"kind": "style", "id": "grey"}]})",
                                {"styles[0]: missing field 'mainColor'"}}),
    testing::LevelErrorCaseName);

// A camp of four in the red style by its flag, paying for each kill; the hero with its health bar; the
// blue style is the game's main one.
TEST(ArmyKinds, ACampStandsInFormationInItsKingdomsStyleAndTheHeroShowsItsHealth) {
    engine::testing::ScopedDataFolder data;
    engine::Engine engine;
    data.Serve(engine.GetWorld());
    testing::BuildLevel(engine, ArmyLevelKinds(),
                        ArmyLevel(kCamp + R"("soldiers": 4, "health": 2, "distance": 2,
                                            "rewards": [{"currency": "wood", "amount": 5}], "rewardXp": 7})"));
    support::StepFrames(engine, 2);
    engine::World& world = engine.GetWorld();

    auto* formation = world.FindObjectOfType<FormationController>();
    ASSERT_NE(formation, nullptr);
    ASSERT_EQ(formation->Soldiers().size(), 4u);
    EXPECT_FLOAT_EQ(formation->rewardXp, 7.0f);
    ASSERT_EQ(formation->rewards.size(), 1u);
    EXPECT_EQ(formation->rewards[0].currencyData->Id(), "wood");
    std::vector<std::string> savedIds;
    for (const auto& soldier : formation->Soldiers()) {
        EXPECT_FALSE(soldier->IsFriendly());
        EXPECT_EQ(soldier->Damageable()->Health(), 2);
        savedIds.push_back(soldier->GetObject().GetComponent<SavedEntityImplementation>()->Id());
        const auto* looks = soldier->GetObject().GetComponent<StyleController>();
        ASSERT_NE(looks, nullptr);
        EXPECT_EQ(looks->GetStyleData()->name, "red");
    }
    EXPECT_EQ(savedIds, (std::vector<std::string>{"soldier:north.0", "soldier:north.1", "soldier:north.2",
                                                  "soldier:north.3"}));
    EXPECT_EQ(formation->Soldiers()[3]->FormationPosition(), engine::Vector3(1.0f, 0.0f, 19.0f));

    const GameManager* game = engine::SingleInstance<GameManager>::In(world);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->MainStyle());
    EXPECT_EQ(game->MainStyle()->name, "blue");
    BattleManager* battle = BattleManager::In(world);
    ASSERT_NE(battle, nullptr);
    const PlayerController* hero = world.FindObjectOfType<PlayerController>();
    EXPECT_EQ(battle->Player(), &hero->GetObject());
    const auto* bar = hero->GetObject().GetComponentInChildren<HealthBarController>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Damageable(), hero->Damageable());
}

}  // namespace
}  // namespace crownfield
