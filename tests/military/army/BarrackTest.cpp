/*
 * Runs a barrack through its life: recruiting by standing in the zone, by direct calls and by the
 * dialog's button, losing soldiers, and coming back after a restart. The soldier currency holds
 * the count and the standing soldiers follow it, so most tests check the two side by side, often
 * with the formation and the battle manager as well. Starting amounts and limits that matter to
 * the first frame are set before Start(). Tests that try several amounts build a new folder and
 * scene for each.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BarrackScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "military/army/BarrackPopup.h"
#include "military/army/BarrackRecruitSoldierButton.h"

namespace crownfield {
namespace {

using engine::testing::ScopedDataFolder;
using testing::BarrackScene;

// `barrack` is a reference into `scene`, so it has to be declared after it.
class BarrackTest : public ::testing::Test {
protected:
    // The hero steps into the zone: the interaction starts as its trigger would start it.
    void Enter() { barrack.Interact(); }
    // Ends the stay by a direct call too, so the hero's body never has to move.
    void Leave() { barrack.EndInteraction(); }

    ScopedDataFolder data;
    BarrackScene scene{data};
    BarrackController& barrack = *scene.barrack;
};

// The captured kingdoms are rounded first and then multiplied.
TEST_F(BarrackTest, TheMaximumGrowsByTheCapturedKingdomsRoundedToEven) {
    barrack.maxSoldiers = 3;
    barrack.maxSoldiersIncreasePerKingdom = 2;
    scene.Start();
    struct Case {
        float kingdoms;
        int maximum;
    };
    // With a base of 3 and 2 per kingdom, 1.6 rounds to 2 and gives 3 + 2 * 2 = 7. A half goes to
    // the even neighbour: 2.5 becomes 2 and gives 7, where rounding up would give 9, and 3.5
    // becomes 4 and gives 11.
    for (const Case c : {Case{0.0f, 3}, Case{1.6f, 7}, Case{2.5f, 7}, Case{3.5f, 11}, Case{0.4f, 3}}) {
        scene.kingdoms->SetAmount(c.kingdoms);
        EXPECT_EQ(barrack.CurrentMaxSoldiers(), c.maximum) << c.kingdoms << " kingdoms";
    }
    barrack.maxSoldiers = 0;
    scene.kingdoms->SetAmount(0.0f);
    // Plenty of money, so the price cannot be what forbids recruiting.
    scene.Money().SetAmount(1000.0f);
    EXPECT_FALSE(barrack.CanRecruit()) << "a maximum of 0 forbids recruiting";
}

// Standing in the zone with money for exactly two soldiers: one comes after a second, one after the
// next, and then the timer stands still where it was, as does the progress circle.
TEST_F(BarrackTest, TwoRecruitmentsASecondApartThenTheTimerStandsStill) {
    // At 25 a soldier this pays for exactly two.
    scene.Money().SetStartingAmount(50.0f);
    std::vector<double> recruited;
    // Notes the game time of each recruitment, so the gaps can be measured in game seconds
    // whatever the speed of the test run.
    barrack.onSpawnSoldier.AddListener([&recruited] { recruited.push_back(engine::Time::GameTime()); });
    scene.Start();
    Enter();
    const double entered = engine::Time::GameTime();
    // Recruitments are due at about 1 and 2 seconds; the remaining half second would show a third
    // one starting.
    scene.army.StepSeconds(2.5f);
    ASSERT_EQ(recruited.size(), 2u);
    EXPECT_NEAR(recruited[0] - entered, 1.0, 0.1);
    EXPECT_NEAR(recruited[1] - recruited[0], 1.0, 0.05);
    EXPECT_FLOAT_EQ(scene.Money().Amount(), 0.0f);
    EXPECT_FLOAT_EQ(scene.soldiers->Amount(), 2.0f);
    EXPECT_EQ(barrack.NumSoldiers(), 2) << "each recruitment stands as a soldier";
    EXPECT_EQ(scene.formation->Soldiers().size(), 2u);
    EXPECT_EQ(scene.army.battle->SoldierCount(), 2u);

    // Taken after the money has run out, to compare with the values one second later.
    const float timer = barrack.Timer();
    const float shown =
        barrack.ProgressCircle() != nullptr ? barrack.ProgressCircle()->Progress() : barrack.Progress();
    scene.army.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(barrack.Timer(), timer);
    EXPECT_FLOAT_EQ(barrack.Progress(), shown);
}

TEST_F(BarrackTest, LeavingHalfWayStartsTheNextStayFromNothing) {
    scene.Money().SetStartingAmount(100.0f);
    scene.Start();
    Enter();
    scene.army.StepSeconds(0.5f);
    // The check is loose because only the direction matters: the circle has clearly begun to fill
    // by half a second.
    EXPECT_GT(barrack.ProgressCircle()->Progress(), 0.3f);
    Leave();
    scene.army.Step();
    EXPECT_FLOAT_EQ(barrack.ProgressCircle()->Progress(), 0.0f);
    Enter();
    scene.army.Step(3);
    // Three frames into the new stay. A timer that had kept its half second would stand near 0.5
    // here.
    EXPECT_LT(barrack.Progress(), 0.1f);
    EXPECT_EQ(barrack.NumSoldiers(), 0);
}

TEST_F(BarrackTest, ADeathLowersTheCountByOneAndTakesOutExactlyThatSoldier) {
    scene.soldiers->SetStartingAmount(3.0f);
    scene.Start();
    ASSERT_EQ(barrack.NumSoldiers(), 3);
    // The one in the middle, so that taking out the first or the last by mistake would be noticed.
    // The pointer is only compared after the death, not followed.
    SoldierController* fallen = barrack.Soldiers()[1].Get();
    fallen->Damageable()->Damage(100);
    // No frame has run since the damage: the currency, the barrack's list, the formation and the
    // battle manager must all be updated within the call.
    EXPECT_FLOAT_EQ(scene.soldiers->Amount(), 2.0f);
    ASSERT_EQ(barrack.NumSoldiers(), 2);
    for (const auto& soldier : barrack.Soldiers())
        EXPECT_NE(soldier.Get(), fallen);
    EXPECT_EQ(scene.formation->Soldiers().size(), 2u);
    EXPECT_EQ(scene.army.battle->SoldierCount(), 2u);
    // The frame gives the barrack a chance to match its soldiers to the count again; both are 2,
    // so nothing may be added.
    scene.army.Step();
    EXPECT_EQ(barrack.NumSoldiers(), 2) << "none made to replace it";
}

// The count stands as its whole part; a count beyond the maximum (an edited record) stands as the
// maximum instead of filling the field.
TEST(BarrackCount, TheSoldierCountStandsAsItsWholePartUpToTheMaximum) {
    struct Case {
        float count;
        int standing;
        const char* label;
    };
    // 2.9 stands as 2 because the fraction is cut off, not rounded; 1234 is held at the maximum of
    // 5. The label shows the number standing.
    for (const Case c : {Case{2.9f, 2, "2/5"}, Case{1234.0f, 5, "5/5"}}) {
        SCOPED_TRACE(c.count);
        ScopedDataFolder folder;
        BarrackScene field(folder);
        field.soldiers->SetStartingAmount(c.count);
        field.Start();
        EXPECT_EQ(field.barrack->NumSoldiers(), c.standing);
        EXPECT_EQ(field.barrack->CountLabel()->GetText(), c.label);
    }
}

// A price that names a currency twice asks for both parts together: paid whole, or not at all.
TEST_F(BarrackTest, APriceNamingACurrencyTwiceIsPaidWholeOrNotAtAll) {
    struct Case {
        float money;
        bool recruits;
        float left;
    };
    // The two parts of 25 make 50. With 30, each part taken alone could be paid, so a check part
    // by part would wrongly allow it; nothing may be taken then.
    for (const Case c : {Case{30.0f, false, 30.0f}, Case{50.0f, true, 0.0f}}) {
        SCOPED_TRACE(std::to_string(c.money) + " money");
        ScopedDataFolder folder;
        BarrackScene field(folder);
        field.barrack->cost = {{field.army.scene.economy.moneyData, 25.0f},
                               {field.army.scene.economy.moneyData, 25.0f}};
        field.Money().SetStartingAmount(c.money);
        field.Start();
        EXPECT_EQ(field.barrack->CanRecruit(), c.recruits);
        // Called even where CanRecruit() is false, since Recruit() has to refuse by itself and
        // leave the money alone.
        field.barrack->Recruit();
        EXPECT_FLOAT_EQ(field.Money().Amount(), c.left);
        EXPECT_FLOAT_EQ(field.soldiers->Amount(), c.recruits ? 1.0f : 0.0f);
    }
}

// Soldiers paid for count towards the maximum even while no walkable point lets them stand yet.
TEST_F(BarrackTest, SoldiersPaidForButNotYetStandingCountTowardsTheMaximum) {
    barrack.maxSoldiers = 2;
    scene.spawn->GetTransform().SetPosition({0.0f, 0.0f, -60.0f});  // off the field
    scene.Money().SetStartingAmount(1000.0f);
    scene.Start();
    barrack.Recruit();
    barrack.Recruit();
    // The third call must do nothing: two are paid for and the maximum is 2. So the money falls by
    // 2 * 25 to 950, although nobody stands yet.
    barrack.Recruit();
    EXPECT_EQ(barrack.NumSoldiers(), 0);
    EXPECT_FLOAT_EQ(scene.soldiers->Amount(), 2.0f);
    EXPECT_FLOAT_EQ(scene.Money().Amount(), 950.0f);
    EXPECT_FALSE(barrack.CanRecruit());

    scene.spawn->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    // Called directly, with no frame in between; it brings the standing soldiers up to the count
    // and charges nothing for it.
    barrack.UpdateSoldiers();
    EXPECT_EQ(barrack.NumSoldiers(), 2) << "they stand once a point is found";
}

// The button asks the popup for its barrack, so it must cope with a popup that has none yet.
TEST_F(BarrackTest, TheRecruitButtonTakesClicksOnlyWhileItsBarrackCanRecruit) {
    engine::SceneObject& dialog = scene.army.scene.Object("Dialog");
    auto& popup = dialog.AddComponent<BarrackPopup>();
    auto& button = scene.army.scene.Object("Recruit", &dialog).AddComponent<engine::ui::Button>();
    auto& action = button.GetObject().AddComponent<BarrackRecruitSoldierButton>();
    action.SetButton(&button);
    action.SetController(&popup);
    barrack.maxSoldiers = 1;
    scene.Money().SetStartingAmount(100.0f);
    scene.Start();
    EXPECT_FALSE(button.GetInteractable()) << "no barrack";

    popup.SetBarrack(&barrack);
    // The button brings its state up to date during a frame, so each change below is followed by a
    // step before it is checked.
    scene.army.Step();
    ASSERT_TRUE(button.GetInteractable());
    button.OnClick().Invoke();
    EXPECT_FLOAT_EQ(scene.soldiers->Amount(), 1.0f);
    scene.army.Step();
    EXPECT_FALSE(button.GetInteractable()) << "at the maximum";

    barrack.Soldiers()[0]->Damageable()->Damage(100);
    scene.army.Step();
    EXPECT_TRUE(button.GetInteractable()) << "a death makes room again";
}

// A saved game comes back while the loading scene is still the active one: the recruits the barrack
// stands then are its scene's, and stay when the loading scene goes. Their formation keeps them at the
// top of the scene, as the default level's does, so no parent carries them into the barrack's scene.
TEST_F(BarrackTest, RecruitsBelongToTheBarracksSceneWhicheverSceneIsActive) {
    constexpr int kLoadingScene = 90;
    scene.formation->SetContent(nullptr);
    engine::SceneManager& scenes = scene.army.scene.World().Scenes();
    scenes.RegisterScene(kLoadingScene, "Loading", [](engine::Scene&) {});
    scene.Money().SetStartingAmount(50.0f);
    scene.Start();
    // Loaded beside the barrack's scene, which stays in place, and then made the active one before
    // anyone is recruited.
    engine::Scene* loading = scenes.LoadScene(kLoadingScene, engine::LoadSceneMode::Additive);
    ASSERT_NE(loading, nullptr);
    scenes.SetActiveScene(loading);
    barrack.Recruit();
    barrack.Recruit();
    scene.army.Step();
    ASSERT_EQ(barrack.NumSoldiers(), 2);

    scenes.UnloadSceneAsync(kLoadingScene);
    scene.army.Step(2);
    // Makes sure the loading scene is really gone; otherwise the recruits' survival would prove
    // nothing.
    ASSERT_EQ(scenes.GetSceneByBuildIndex(kLoadingScene), nullptr);
    for (const auto& recruit : barrack.Soldiers()) {
        // Checked before the recruit is used, because the next line follows the reference.
        ASSERT_TRUE(recruit.IsAlive()) << "gone with the loading scene";
        EXPECT_EQ(recruit->GetObject().GetScene(), barrack.GetObject().GetScene());
    }
}

TEST(BarrackRestart, RecruitsComeBackFromTheCountIntoTheFormationAndNothingIsPaidAgain) {
    ScopedDataFolder data;
    {
        // The inner block ends the first run before the second opens the same folder. Three
        // recruits at 25 leave 25 of the 100 money.
        BarrackScene first(data);
        first.Money().SetStartingAmount(100.0f);
        first.Start();
        first.barrack->Recruit();
        first.barrack->Recruit();
        first.barrack->Recruit();
        first.army.Step();
    }
    BarrackScene second(data);
    second.Start();
    // Making the three soldiers again must cost nothing; paying once more would change both the
    // money and the count.
    EXPECT_FLOAT_EQ(second.Money().Amount(), 25.0f);
    EXPECT_FLOAT_EQ(second.soldiers->Amount(), 3.0f);
    ASSERT_EQ(second.barrack->NumSoldiers(), 3);
    for (const auto& soldier : second.barrack->Soldiers()) {
        EXPECT_TRUE(soldier->IsFriendly());
        // The recruits' own saved entities are set to be ignored; the saved count alone brings the
        // soldiers back.
        EXPECT_TRUE(soldier->GetObject().GetComponent<SavedEntityImplementation>()->Ignore());
        // The spawn point at (0, 0, -10) is more than 8 away from the formation, so a soldier
        // still waiting there or walking over from it would fail this.
        EXPECT_LT(engine::Vector3::Distance(soldier->GetTransform().GetPosition(), {-8.0f, 0.0f, -12.0f}),
                  3.0f)
            << "placed in the formation at once";
    }
}

}  // namespace
}  // namespace crownfield
