/*
 * Checks how a construction zone takes payment while the hero stays in it, earns pieces by the
 * share paid, plays them one after another and raises its completion once. Tests add a zone, start
 * the scene, set the amounts held and then Stay, or Interact, step and Leave. The entries of Costs
 * hold what is still owed and fall, while Paid rises towards Cost. HeldAnimation keeps a started
 * piece unfinished until the test calls FinishNext, which makes the order of pieces visible.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ConstructionScene.h"
#include "construction/BuildController.h"
#include "construction/BuildCurrencyItemController.h"
#include "construction/ConstructionZoneCleanupAnimation.h"
#include "construction/ControllerProxyAnimation.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/Text.h"

namespace crownfield {
namespace {

using engine::testing::ScopedDataFolder;
using testing::ConstructionScene;
using testing::HeldAnimation;

class BuildControllerTest : public ::testing::Test {
protected:
    // What each step of a stay of `seconds` takes of money, in order.
    std::vector<float> StepsOfAStay(BuildController& zone, float seconds) {
        // Compares the money before and after each frame and records only the frames that took
        // some, so an index counts payments and not frames. It leaves the zone at the end, so the
        // next call is a new stay.
        std::vector<float> taken;
        float before = scene.Money();
        zone.Interact();
        for (int frame = 0; frame < support::FramesIn(seconds); ++frame) {
            scene.Step();
            if (scene.Money() != before)
                taken.push_back(before - scene.Money());
            before = scene.Money();
        }
        scene.Leave(zone);
        return taken;
    }

    ScopedDataFolder data;
    ConstructionScene scene{data};
};

TEST_F(BuildControllerTest, StepsTakeMoreTheLongerTheHeroStays) {
    BuildController& zone = scene.AddZone("big", 1e6f, 0.0f, 1);
    scene.Start();
    // Enough for both stays, yet below 2^24, so a float still holds whole amounts exactly and the
    // differences between frames come out as whole steps.
    scene.economy.money->SetAmount(1e7f);

    const std::vector<float> first = StepsOfAStay(zone, 3.0f);
    ASSERT_FALSE(first.empty());
    EXPECT_FLOAT_EQ(first[0], 39.0f) << "the very first stay starts from a timeout of 0";

    const std::vector<float> later = StepsOfAStay(zone, 3.0f);
    // Guards the range below, which reads the first seven entries.
    ASSERT_GE(later.size(), 30u);
    // The gains shrink, 25, 11, 6, 4, 2 and 2: the step levels off towards its maximum instead of
    // growing evenly.
    EXPECT_EQ(std::vector<float>(later.begin(), later.begin() + 7),
              (std::vector<float>{42, 67, 78, 84, 88, 90, 92}));
    // The index of the first step of at least 99. If there is none it equals the size, which the
    // next assertion catches.
    const size_t nearlyFull = static_cast<size_t>(
        std::find_if(later.begin(), later.end(), [](float step) { return step >= 99.0f; }) - later.begin());
    ASSERT_LT(nearlyFull, later.size());
    EXPECT_LT(nearlyFull, 25u) << "close to the largest step within about 2 s";
}

TEST_F(BuildControllerTest, ACurrencyThePlayerLacksPaysNothingWhileTheOthersGoOn) {
    BuildController& zone = scene.AddZone("house", 300.0f, 200.0f, 4);
    scene.Start();
    scene.economy.money->SetAmount(1000.0f);
    scene.wood->SetAmount(50.0f);

    // The check runs during the stay, so wood that dipped below zero and was put right by the end
    // would still fail.
    scene.Stay(zone, 5.0f, [&] { ASSERT_GE(scene.wood->Amount(), 0.0f); });
    EXPECT_FLOAT_EQ(scene.wood->Amount(), 0.0f) << "all the wood held";
    EXPECT_FLOAT_EQ(zone.Costs()[1]->amount, 150.0f);
    EXPECT_FLOAT_EQ(scene.Money(), 700.0f) << "the money went on being taken";
    EXPECT_FLOAT_EQ(zone.Costs()[0]->amount, 0.0f);
    // All 300 money and the 50 wood held make 350; of the 200 wood, 150 is still owed.
    EXPECT_FLOAT_EQ(zone.Paid(), 350.0f);
    EXPECT_TRUE(zone.IsInteracting()) << "still owed wood: the stay goes on";
    EXPECT_TRUE(zone.IsInteractable());
    EXPECT_FALSE(zone.IsComplete());

    scene.Leave(zone);
    // The second stay must take only the 150 wood still owed, which leaves 850.
    scene.wood->SetAmount(1000.0f);
    scene.Stay(zone);
    EXPECT_FLOAT_EQ(scene.wood->Amount(), 850.0f);
    EXPECT_FLOAT_EQ(zone.Paid(), zone.Cost());
    EXPECT_FALSE(zone.IsInteractable()) << "nothing owed";
}

// Four pieces and a price of 100: a piece is earned with each quarter paid.
TEST_F(BuildControllerTest, PiecesAreEarnedByTheShareOfThePricePaid) {
    // The target is the index of the last piece earned, -1 for none. With 74 of 100 paid, two
    // whole quarters are reached, so the target is piece 1; 99 reaches three, so piece 2.
    const struct {
        float paid;
        int32_t target;
    } cases[] = {{24.0f, -1}, {25.0f, 0}, {74.0f, 1}, {99.0f, 2}, {100.0f, 3}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.paid);
        // A folder and a scene for each case, so that nothing paid or saved in one reaches the
        // next.
        ScopedDataFolder folder;
        ConstructionScene run(folder);
        auto animation = std::make_shared<HeldAnimation>();
        BuildController& zone = run.AddZone("site", 100.0f, 0.0f, 4, animation);
        run.Start();
        // The hero holds exactly the amount to be paid, so the stay stops paying there by itself.
        run.economy.money->SetAmount(each.paid);
        run.Stay(zone, 5.0f);
        run.Step();
        ASSERT_FLOAT_EQ(zone.Paid(), each.paid);
        EXPECT_EQ(zone.TargetAnimator(), each.target);
        // The held animation does not finish, so one piece has started even where all four are
        // earned.
        EXPECT_EQ(animation->started.size(), each.target >= 0 ? 1u : 0u) << "one piece at a time";
    }
}

TEST_F(BuildControllerTest, PiecesPlayInTurnAndTheLastCompletesTheSiteOnce) {
    auto animation = std::make_shared<HeldAnimation>();
    BuildController& zone = scene.AddZone("site", 100.0f, 0.0f, 4, animation);
    // Equal limits make one step pay the whole price. All four pieces are earned at once, and only
    // the wait for the piece before holds them back.
    zone.minSpend = zone.maxSpend = 100.0f;
    int completions = 0;
    zone.onBuildComplete.AddListener([&completions] { ++completions; });
    scene.Start();
    scene.economy.money->SetAmount(100.0f);
    const float xp = scene.Xp();

    scene.Stay(zone, 2.0f);
    ASSERT_FLOAT_EQ(zone.Paid(), 100.0f) << "paid in one step";
    ASSERT_EQ(animation->started.size(), 1u);
    for (int32_t piece = 1; piece < 4; ++piece) {
        SCOPED_TRACE(piece);
        // Three idle frames show that time alone does not start the next piece.
        scene.Step(3);
        EXPECT_EQ(animation->started.size(), static_cast<size_t>(piece)) << "waits for the one before";
        // Finishing a piece starts nothing within the call; the zone notices it in its next frame.
        animation->FinishNext();
        EXPECT_EQ(animation->started.size(), static_cast<size_t>(piece));
        scene.Step();
        ASSERT_EQ(animation->started.size(), static_cast<size_t>(piece) + 1) << "the frame after";
        EXPECT_EQ(animation->started.back(), zone.AnimatorAt(piece));
    }
    EXPECT_EQ(completions, 0);
    animation->FinishNext();
    scene.Step();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(zone.IsComplete());
    EXPECT_FLOAT_EQ(scene.Xp(), xp + 10.0f);
    // Many frames later neither the event nor the XP has been given a second time.
    scene.Step(30);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(scene.Xp(), xp + 10.0f);
}

TEST_F(BuildControllerTest, AnInstantCompletionRaisesOnceAndPutsThePiecesInPlaceOnlyWithoutAnimation) {
    // Both ways complete the site within the call and count the 500 as paid. The flag decides only
    // whether the pieces are put in place too.
    for (const bool animate : {false, true}) {
        SCOPED_TRACE(animate);
        ScopedDataFolder folder;
        ConstructionScene run(folder);
        auto animation = std::make_shared<HeldAnimation>();
        BuildController& zone = run.AddZone("site", 300.0f, 200.0f, 4, animation);
        int completions = 0;
        zone.onBuildComplete.AddListener([&completions] { ++completions; });
        run.Start();
        const float xp = run.Xp();

        zone.BuildComplete(animate);
        EXPECT_EQ(completions, 1);
        for (int32_t piece = 0; piece < 4; ++piece)
            EXPECT_EQ(zone.AnimatorAt(piece)->IsDone(), !animate) << piece;
        EXPECT_FLOAT_EQ(zone.Paid(), zone.Cost());
        EXPECT_FALSE(zone.IsInteractable());
        run.Step(5);
        EXPECT_TRUE(animation->started.empty()) << "no piece plays";
        EXPECT_EQ(completions, 1);
        EXPECT_FLOAT_EQ(run.Xp(), xp) << "no XP";
    }
}

// 0.1 money of 0.2, then the last 0.1: the float sum of the steps ends a hair below the price.
TEST_F(BuildControllerTest, PayingEverythingOwedCompletesTheSiteWhateverTheFloatSumOfTheSteps) {
    ASSERT_LT((0.1f + 2.0f) + (0.2f - 0.1f), 0.2f + 2.0f) << "the fixture must show the rounding";
    BuildController& zone = scene.AddZone("site", 0.2f, 2.0f, 1);
    scene.Start();
    scene.economy.money->SetAmount(0.1f);
    scene.wood->SetAmount(10.0f);
    // The first stay takes 0.1 money and all 2 wood; the second takes the remaining 0.1 money.
    scene.Stay(zone, 3.0f);
    scene.Leave(zone);
    scene.economy.money->SetAmount(1.0f);
    scene.Stay(zone, 3.0f);
    scene.Step();
    EXPECT_FLOAT_EQ(zone.Costs()[0]->amount, 0.0f);
    // Compared exactly: EXPECT_FLOAT_EQ would accept a sum a hair below the price, which is the
    // case under test.
    EXPECT_EQ(zone.Paid(), zone.Cost());
    EXPECT_TRUE(zone.IsComplete());
}

TEST_F(BuildControllerTest, ASiteWithoutPiecesTakesPaymentButNeverLooksPastItsPieces) {
    BuildController& zone = scene.AddZone("bare", 100.0f, 0.0f, 0);
    int completions = 0;
    zone.onBuildComplete.AddListener([&completions] { ++completions; });
    scene.Start();
    scene.economy.money->SetAmount(500.0f);
    // Without pieces there is no index to return, even before anything is paid.
    EXPECT_EQ(zone.GetTargetAnimator(), -1);
    scene.Stay(zone, 5.0f);
    scene.Step(10);
    EXPECT_FLOAT_EQ(zone.Paid(), 100.0f);
    // Completion follows from the last piece finishing, so a fully paid site with no pieces does
    // not reach it.
    EXPECT_FALSE(zone.IsComplete());
    EXPECT_EQ(completions, 0);
}

// A proxy without the controller animation it forwards to, a clean-up without its site.
TEST_F(BuildControllerTest, APieceThatCannotPlayIsFinishedAtOnceSoTheSiteCompletes) {
    // Created before the zone plays, so that it catches both warnings.
    engine::LogCapture log;
    BuildController& zone =
        scene.AddZone("site", 100.0f, 0.0f, 2, std::make_shared<ControllerProxyAnimation>());
    // The second piece has a controller animation but no site to clear; the first has no
    // controller animation at all.
    zone.AnimatorRoot()->GetChild(1)->AddComponent<ConstructionZoneCleanupAnimation>();
    zone.minSpend = zone.maxSpend = 100.0f;
    scene.Start();
    scene.economy.money->SetAmount(100.0f);
    scene.Stay(zone, 2.0f);
    scene.Step(3);
    EXPECT_TRUE(zone.IsComplete());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Piece 0' cannot play"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Piece 1' cannot play"));
}

TEST_F(BuildControllerTest, ACopyOfASiteOwesItsOwnPrice) {
    BuildController& zone = scene.AddZone("original", 300.0f, 0.0f, 1);
    scene.Start();
    // Copies the parent, so the whole site comes along and not just the zone's own object.
    engine::SceneObject& copy = scene.World().Instantiate(*zone.GetObject().GetParent(), &scene.Root());
    BuildController* copied = copy.GetComponentInChildren<BuildController>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied, &zone);
    scene.economy.money->SetAmount(100.0f);
    scene.Stay(*copied, 5.0f);
    // The copy owes 300 less the 100 paid. Costs gives access to the entries themselves, so if the
    // copy shared them the original would show 200 too.
    EXPECT_FLOAT_EQ(copied->Costs()[0]->amount, 200.0f);
    EXPECT_FLOAT_EQ(zone.Costs()[0]->amount, 300.0f) << "the original still owes all";
}

TEST_F(BuildControllerTest, APriceItemRewritesItsLabelOnlyWhenTheOwedAmountChanges) {
    BuildController& zone = scene.AddZone("site", 300.0f, 200.0f, 1);
    engine::SceneObject& row = scene.Object("Item");
    auto& item = row.AddComponent<BuildCurrencyItemController>();
    auto& label = scene.Object("Label", &row).AddComponent<engine::ui::Text>();
    item.SetLabel(&label);
    scene.Start();
    item.SetAmount(zone.Costs()[0]);
    scene.Step();
    EXPECT_EQ(label.GetText(), "300");

    // A marker: whatever rewrites the label would replace it, even with the same number.
    label.SetText("mark");
    item.SetAmount(zone.Costs()[0]);
    scene.Step(2);
    EXPECT_EQ(label.GetText(), "mark") << "the same entry, the same amount: not rewritten";

    // Changes the entry without telling the item, which has to notice the new amount in its own
    // frame.
    zone.Costs()[0]->amount = 250.0f;
    scene.Step();
    EXPECT_EQ(label.GetText(), "250");
    EXPECT_FLOAT_EQ(item.CurrentAmount(), 250.0f);
    item.SetAmount(zone.Costs()[1]);
    scene.Step();
    EXPECT_EQ(label.GetText(), "200") << "another entry is shown";
}

}  // namespace
}  // namespace crownfield
