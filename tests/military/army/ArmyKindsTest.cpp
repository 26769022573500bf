/*
 * Checks what the army's level kinds make of a level's JSON: either the exact list of load errors
 * or a working world. ArmyLevel() wraps a camp or a barrack in a complete level, and kCamp and
 * kBarrack are the unfinished beginnings of those entries, which each test closes with the fields
 * it is about. The error cases go through LoadErrors() and need no engine of their own. The other
 * two tests build the level in an engine, run two frames and then look up the objects and the
 * links between them.
 */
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
#include "military/army/BarrackController.h"
#include "military/army/BarrackPopup.h"
#include "military/army/BattleManager.h"
#include "military/army/FormationController.h"
#include "military/army/HealthBarController.h"
#include "player/PlayerController.h"
#include "player/PlayerKinds.h"
#include "save/SavedEntityImplementation.h"
#include "support/FrameStepping.h"
#include "ui/UiKinds.h"

namespace crownfield {
namespace {

using ::testing::ElementsAreArray;

// All six groups are needed together, since ArmyLevel() mixes their kinds in one level: an
// economy, a canvas, a game manager, styles, a hero and the army's own entries. Each call returns
// a fresh registry, so the tests share none.
KindRegistry ArmyLevelKinds() {
    KindRegistry kinds;
    IdleFramework::RegisterKinds(kinds);
    ui::RegisterKinds(kinds);
    game::RegisterKinds(kinds);
    military::RegisterKinds(kinds);
    player::RegisterKinds(kinds);
    military::army::RegisterKinds(kinds);
    return kinds;
}

// The economy with wood and the soldiers' currencies, the two styles, the hero, the battle manager and
// the heads-up display; `camps` is the camps section's content, `barracks` the barracks'.
std::string ArmyLevel(const std::string& camps, const std::string& barracks = "") {
    // Barracks and camps name styles that come later in the text, so references have to resolve
    // whatever the order. The currencies listed here do not include "money", yet the cases below
    // use it as a price and a reward without an error: the economy has it without being told.
    return R"({
      "economy": {"kind": "economy", "id": "economy", "currencies": [{"id": "wood"}, {"id": "soldiers"},
                  {"id": "kingdoms", "icon": "crown"}]},
      "barracks": [)" +
           barracks + R"(],
      "interface": {"kind": "canvas", "name": "Heads-up", "children": [{"kind": "headsUp", "id": "hud", "economy": "economy"}]},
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

// Ends after a comma with the object still open. The user appends at least one more field and the
// closing brace, or the level is not valid JSON.
const std::string kBarrack =
    R"({"kind": "barrack", "id": "barrack", "position": [0, 0, -12], "economy": "economy", "style": "blue",
        "zone": {"position": [0, 0, 4]}, "formation": {"position": [-6, 0, 0]}, )";

// Left open in the same way as kBarrack; its position is the centre around which the camp's
// soldiers are placed.
const std::string kCamp =
    R"({"kind": "enemyCamp", "id": "north", "position": [0, 0, 20], "economy": "economy", "style": "red", )";

// Each case is a name, a level and the errors expected from it.
class ArmyKindErrors : public ::testing::TestWithParam<testing::LevelErrorCase> {};

TEST_P(ArmyKindErrors, ReportExactlyTheseErrors) {
    // Compares the whole list in order, so an extra error that follows from the first one fails
    // the case as much as a missing one does.
    EXPECT_THAT(testing::LoadErrors(ArmyLevelKinds(), GetParam().level),
                ElementsAreArray(GetParam().expected));
}

// Each message starts with the path of the faulty value, with indices counted from 0. In the first
// case the reward in money is accepted and the one in gold is not, so the path is
// camps[0].rewards[1].currency. A missing field is reported at the object that lacks it, as in
// styles[0]. The boundary values are tried too: an amount of 0, a camp of 0 soldiers and an empty
// price are all refused. The last case needs no economy or hero, so it gives its level directly.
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
        testing::LevelErrorCase{
            "PriceInACurrencyTheEconomyLacks",
            ArmyLevel(
                "", kBarrack +
                        R"("cost": [{"currency": "money", "amount": 25}, {"currency": "x", "amount": 1}]})"),
            {"barracks[0].cost[1].currency: no currency with id 'x'"}},
        testing::LevelErrorCase{"BarrackWithoutAPrice",
                                ArmyLevel("", kBarrack + R"("cost": []})"),
                                {"barracks[0].cost: a soldier needs a price"}},
        testing::LevelErrorCase{
            "BarrackCountingInACurrencyTheEconomyLacks",
            ArmyLevel("", kBarrack +
                              R"("soldierCurrency": "men", "cost": [{"currency": "money", "amount": 25}]})"),
            {"barracks[0].soldierCurrency: no currency with id 'men'"}},
        testing::LevelErrorCase{"StyleWithoutItsColour",
                                R"({"styles": [{"kind": "style", "id": "grey"}]})",
                                {"styles[0]: missing field 'mainColor'"}}),
    testing::LevelErrorCaseName);

// A camp of four in the red style by its flag, paying for each kill; the hero with its health bar; the
// blue style is the game's main one.
TEST(ArmyKinds, ACampStandsInFormationInItsKingdomsStyleAndTheHeroShowsItsHealth) {
    // Declared before the engine so that the folder outlives the world that reads and writes in
    // it; the folder also has to be served before the level is built.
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
    // Stops the test on a wrong count, because the soldier at index 3 is read further down.
    ASSERT_EQ(formation->Soldiers().size(), 4u);
    EXPECT_FLOAT_EQ(formation->rewardXp, 7.0f);
    ASSERT_EQ(formation->rewards.size(), 1u);
    // The currency id of the JSON has become a link to the economy's own currency data.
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
    // Each id is built from the camp's id and the soldier's index, which keeps the soldiers of
    // different camps apart in the save. Changing this pattern would cut existing records off from
    // their soldiers.
    EXPECT_EQ(savedIds, (std::vector<std::string>{"soldier:north.0", "soldier:north.1", "soldier:north.2",
                                                  "soldier:north.3"}));
    // Four soldiers at distance 2 form a square around the camp at (0, 0, 20), each half a
    // distance, 1, from the centre on both axes. The last one stands at x = 0 + 1 and z = 20 - 1.
    EXPECT_EQ(formation->Soldiers()[3]->FormationPosition(), engine::Vector3(1.0f, 0.0f, 19.0f));

    const GameManager* game = engine::SingleInstance<GameManager>::In(world);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->MainStyle());
    EXPECT_EQ(game->MainStyle()->name, "blue");
    BattleManager* battle = BattleManager::In(world);
    ASSERT_NE(battle, nullptr);
    const PlayerController* hero = world.FindObjectOfType<PlayerController>();
    // The battle manager must hold the hero object of this level itself, found through the "hero"
    // id, and below the health bar must follow that same hero's health.
    EXPECT_EQ(battle->Player(), &hero->GetObject());
    const auto* bar = hero->GetObject().GetComponentInChildren<HealthBarController>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Damageable(), hero->Damageable());
}

// A barrack shows its price and its count over its zone; its dialog knows it, and the heads-up button
// beside the settings opens the dialog.
TEST(ArmyKinds, ABarrackShowsItsPriceAndCountAndTheHeadsUpButtonOpensItsDialog) {
    engine::testing::ScopedDataFolder data;
    engine::Engine engine;
    data.Serve(engine.GetWorld());
    // Begins with a comma and brings its own closing brace, because it takes the place of the
    // level's last one.
    const std::string dialog =
        R"(, "dialogs": [{"kind": "barrackDialog", "barrack": "barrack", "interface": "hud"}]})";
    std::string level = ArmyLevel("", kBarrack + R"("cost": [{"currency": "money", "amount": 25}]})");
    // The last brace in the text is the one that closes the whole level, so the dialogs become one
    // more section at the top.
    level.replace(level.rfind('}'), 1, dialog);
    testing::BuildLevel(engine, ArmyLevelKinds(), level);
    support::StepFrames(engine, 2);
    engine::World& world = engine.GetWorld();

    auto* barrack = world.FindObjectOfType<BarrackController>();
    ASSERT_NE(barrack, nullptr);
    // The level gives neither a maximum nor a soldier currency, so the 5 and "soldiers" are the
    // kind's defaults.
    EXPECT_EQ(barrack->CountLabel()->GetText(), "0/5");
    EXPECT_EQ(barrack->Currency()->Id(), "soldiers");
    ASSERT_EQ(barrack->cost.size(), 1u);
    EXPECT_FLOAT_EQ(barrack->cost[0].amount, 25.0f);
    // The template is looked up beside the object that carries the controller, under their common
    // parent, not below the controller.
    const auto* recruit = barrack->GetObject().GetParent()->FindChild("Recruit");
    ASSERT_NE(recruit, nullptr);
    EXPECT_FALSE(recruit->IsActiveSelf()) << "the template stands aside";
    // The style set on the barrack has to be on the template already, since the recruits are made
    // from it.
    EXPECT_EQ(recruit->GetComponent<StyleController>()->GetStyleData()->name, "blue");

    BarrackPopup* popup = BarrackPopup::Instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Barrack(), barrack);
    // The button is found by its name, so renaming it in the interface breaks this lookup.
    engine::SceneObject* open = world.FindObjectByName("Barrack Button");
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(popup->IsShown());
    // Fires the click's listeners directly, with no pointer input; the dialog must be shown by the
    // time the call returns.
    open->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    EXPECT_TRUE(popup->IsShown());
    // The dialog's own label is read only after it has been open for a frame.
    support::StepFrames(engine, 1);
    EXPECT_EQ(popup->CountLabel()->GetText(), "0/5");
}

}  // namespace
}  // namespace crownfield
