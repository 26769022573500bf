/*
 * Plays a building site, destroys that game and starts another on the same data folder, then
 * checks what the save record brought back: payments, finished pieces, XP and currencies. Each run
 * is a ConstructionScene whose objects are set up first and come alive in Start(), which also runs
 * the frame that loads the record. So whatever the load has to find, listeners included, is added
 * before Start(). The last test skips the first run and writes the record by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ConstructionScene.h"
#include "construction/BuildAnimator.h"
#include "construction/BuildController.h"
#include "construction/BuildCurrencyItemController.h"
#include "construction/BuildScaleAnimation.h"
#include "construction/BuildableController.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/Text.h"

namespace crownfield {
namespace {

using engine::testing::ScopedDataFolder;
using testing::ConstructionScene;

// The full cost is 500, so an even split makes each of the four pieces worth 125.
constexpr float kHousePrice = 300.0f;
constexpr float kHouseWood = 200.0f;

// The house of the game: 300 money and 200 wood, four pieces dropping into place at their own scale.
struct House {
    explicit House(ConstructionScene& scene) : animation(std::make_shared<BuildScaleAnimation>()) {
        zone = &scene.AddZone("house", kHousePrice, kHouseWood, 4, animation);
        for (int32_t piece = 0; piece < 4; ++piece) {
            // Set while the scene's root is still inactive, so the animators first run with these
            // values. The scale of 2 and a height of its own for each piece expose a restore to
            // scale 1 or to another piece's place.
            engine::Transform& transform = zone->AnimatorRoot()->GetChild(piece)->GetTransform();
            transform.SetLocalPosition({0.0f, static_cast<float>(piece), 0.0f});
            transform.SetLocalScale({2.0f, 2.0f, 2.0f});
        }
        buildable = &scene.AddBuildable(*zone);
        engine::SceneObject& row = scene.Object("Item", &zone->GetObject());
        item = &row.AddComponent<BuildCurrencyItemController>();
        item->SetLabel(&scene.Object("Label", &row).AddComponent<engine::ui::Text>());
    }

    std::shared_ptr<BuildScaleAnimation> animation;
    // Borrowed from the scene, so a House is declared after its scene and is gone before it.
    BuildController* zone = nullptr;
    BuildableController* buildable = nullptr;
    BuildCurrencyItemController* item = nullptr;
};

// A game played, quit and started again on the same record.
class ConstructionRestartTest : public ::testing::Test {
protected:
    ScopedDataFolder data;
};

TEST_F(ConstructionRestartTest, AHalfPaidSiteKeepsWhatIsOwedAndShowsItsEarnedPiecesBuilt) {
    {
        // This block destroys the first game before the second opens the folder, so only the
        // record can carry the payment over.
        ConstructionScene first(data);
        House house(first);
        first.Start();
        first.economy.money->SetAmount(1000.0f);
        first.wood->SetAmount(60.0f);
        first.Stay(*house.zone, 4.0f);
        // Paid() adds up both currencies: 300 money and 60 wood. 360 / 125 is 2.88, so two pieces
        // are fully paid and the target is index 1, the last of them.
        ASSERT_FLOAT_EQ(house.zone->Paid(), 360.0f) << "all the money, then the wood ran out";
        ASSERT_EQ(house.zone->TargetAnimator(), 1);
    }
    ConstructionScene second(data);
    House house(second);
    second.Start();
    EXPECT_FLOAT_EQ(second.Money(), 700.0f) << "the money paid is not returned";
    EXPECT_FLOAT_EQ(second.wood->Amount(), 0.0f);
    EXPECT_FLOAT_EQ(house.zone->Paid(), 360.0f);
    EXPECT_FLOAT_EQ(house.zone->Costs()[0]->amount, 0.0f);
    // Costs() holds what is still owed, money first: 300 - 300 = 0, then wood 200 - 60 = 140.
    EXPECT_FLOAT_EQ(house.zone->Costs()[1]->amount, 140.0f);
    for (int32_t piece = 0; piece < 4; ++piece) {
        SCOPED_TRACE(piece);
        const BuildAnimator* animator = house.zone->AnimatorAt(piece);
        const engine::Transform& transform = animator->GetTransform();
        // The part payment on piece 2, 110 of its 125, doesn't show: it is reset to scale 0 just
        // like piece 3.
        const bool earned = piece <= 1;
        EXPECT_EQ(animator->IsDone(), earned);
        EXPECT_FALSE(animator->IsAnimating()) << "a loaded piece never falls";
        EXPECT_FLOAT_EQ(transform.GetLocalScale().x, earned ? 2.0f : 0.0f) << "built, or reset";
        EXPECT_FLOAT_EQ(transform.GetLocalPosition().y, static_cast<float>(piece)) << "in its place";
    }
    house.item->SetAmount(house.zone->Costs()[1]);
    second.Step();
    EXPECT_EQ(house.item->Label()->GetText(), "140");

    second.wood->SetAmount(500.0f);
    second.Stay(*house.zone);
    EXPECT_FLOAT_EQ(second.Money(), 700.0f) << "nothing charged again";
    // 500 - 140 leaves 360, while charging the full 200 again would leave 300.
    EXPECT_FLOAT_EQ(second.wood->Amount(), 360.0f) << "only what was owed";
}

TEST_F(ConstructionRestartTest, AFinishedSiteLoadsReadyCompletesOnItsFirstFrameAndGrantsNothingAgain) {
    float xp = 0.0f;
    {
        ConstructionScene first(data);
        House house(first);
        first.Start();
        first.economy.money->SetAmount(kHousePrice);
        first.wood->SetAmount(kHouseWood);
        first.Stay(*house.zone);
        first.StepSeconds(5.0f);
        ASSERT_TRUE(house.zone->IsComplete());
        ASSERT_EQ(house.buildable->CurrentState(), BuildableController::State::Ready);
        xp = first.Xp();
        ASSERT_FLOAT_EQ(xp, 10.0f);
    }
    // The second launch loads what the first one left behind, so XP granted on load and then saved
    // would show up here.
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        ConstructionScene next(data);
        House house(next);
        int completions = 0;
        // Both listeners must be in place before Start(), whose first frame fires the completion.
        // House has already made its own UpdateState() call, so that one isn't counted in changes.
        house.zone->onBuildComplete.AddListener([&completions] { ++completions; });
        int changes = 0;
        house.buildable->onStateChanged.AddListener([&changes](BuildableController::State) { ++changes; });
        next.Start();
        EXPECT_EQ(completions, 1) << "its listeners hear the completion on the first frame";
        EXPECT_TRUE(house.zone->IsComplete());
        EXPECT_EQ(house.buildable->CurrentState(), BuildableController::State::Ready);
        EXPECT_TRUE(house.buildable->ReadyLook()->IsActiveSelf());
        EXPECT_FALSE(house.buildable->BuildLook()->IsActiveSelf());
        EXPECT_EQ(changes, 1) << "only the enabling's";
        EXPECT_FLOAT_EQ(next.Xp(), xp) << "the XP is granted once";
        EXPECT_FLOAT_EQ(next.Money(), 0.0f);
        EXPECT_FALSE(house.zone->IsInteractable());
    }
}

// A stored payment beyond what the site can take: its price was lowered since, or the record is damaged.
TEST_F(ConstructionRestartTest, AStoredPaymentBeyondThePriceCompletesAtMostEveryPiece) {
    // Paying 150 of 100 finishes all four pieces and is logged. With no price, 50 is already too
    // much, so it is logged but finishes nothing. With no pieces, 100 of 100 is exact and not
    // logged, yet the site doesn't count as complete.
    const struct {
        const char* name;
        float price;
        int pieces;
        float storedPaid;
        int32_t completed;
        bool logged;
    } cases[] = {
        {"above the price", 100.0f, 4, 150.0f, 4, true},
        {"no price", 0.0f, 4, 50.0f, 0, true},
        {"no pieces", 100.0f, 0, 100.0f, 0, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        ScopedDataFolder folder;
        // Start() keeps a record that already exists, so this one is loaded as written. Its key
        // has to match the "construction:" id that AddZone() builds from "site".
        folder.WriteFile(ConstructionScene::kRecordFile,
                         R"({"entities":{"construction:site":{"data":{"build_paid":)" +
                             std::to_string(each.storedPaid) + "}}}}");
        engine::LogCapture log;
        ConstructionScene run(folder);
        BuildController& zone = run.AddZone("site", each.price, 0.0f, each.pieces);
        run.Start();
        run.Step(5);
        int32_t done = 0;
        for (int32_t piece = 0; piece < zone.AnimatorCount(); ++piece)
            done += zone.AnimatorAt(piece)->IsDone() ? 1 : 0;
        EXPECT_EQ(done, each.completed);
        EXPECT_LE(zone.Paid(), zone.Cost());
        EXPECT_EQ(zone.IsComplete(), each.completed > 0);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "had paid"), each.logged);
    }
}

}  // namespace
}  // namespace crownfield
