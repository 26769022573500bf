#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "StorageScene.h"
#include "resources/TradeItemPrefab.h"
#include "resources/logistics/TradeController.h"

namespace crownfield {
namespace {

using engine::testing::ScopedDataFolder;
using IdleFramework::Amount;
using IdleFramework::FromToAmount;
using testing::LogisticsScene;

// A trading post in the logistics world with food and iron besides wood; its rows come from the game's
// trade row under a sign.
class TradePost : public ::testing::Test {
protected:
    void SetUp() override {
        food = &world.AddCurrency("food");
        iron = &world.AddCurrency("iron");
        engine::SceneObject& zone = world.scene.Object("Trading Post");
        trade = &zone.AddComponent<TradeController>();
        rows = &world.scene.Object("Rows", &zone);
        trade->SetItemsContainer(rows);
        TradeItemController& row = TradeItemPrefab{}.Build(zone, "Row Template", {});
        row.GetObject().SetActive(false);
        trade->SetItemTemplate(&row);
    }

    Amount Of(IdleFramework::CurrencyController& currency, float amount) const {
        return {currency.GetCurrencyData(), amount};
    }
    // Steps until the stay has ended or `seconds` went by; the frames it took.
    int StayFrames(float seconds) {
        int frames = 0;
        while (trade->IsInteracting() && frames < support::FramesIn(seconds)) {
            world.Step();
            ++frames;
        }
        return frames;
    }

    ScopedDataFolder data;
    LogisticsScene world{data};
    IdleFramework::CurrencyController* food = nullptr;
    IdleFramework::CurrencyController* iron = nullptr;
    TradeController* trade = nullptr;
    engine::SceneObject* rows = nullptr;
};

// With 35 wood and four trades a step, three trades go through (each with its icons), the fourth does
// nothing, and the stay ends on the next frame, no offer being payable.
TEST_F(TradePost, FourTradesOfTenWoodWith35HeldMakeThreeAndTheStayEnds) {
    trade->SetOffers({FromToAmount({Of(*world.wood, 10.0f)}, Of(world.Money(), 5.0f))});
    trade->minTransactions = 4.0f;
    trade->maxTransactions = 4.0f;
    world.wood->SetStartingAmount(35.0f);
    world.Start();
    EXPECT_EQ(trade->CurrentStepTransactions(), 4.0f);
    trade->Interact();
    ASSERT_TRUE(world.StepUntil([&] { return trade->Transactions() > 0; }, 3.0f));
    EXPECT_EQ(trade->Transactions(), 3);
    EXPECT_FLOAT_EQ(world.wood->Amount(), 5.0f);
    EXPECT_FLOAT_EQ(world.Money().Amount(), 15.0f);
    EXPECT_EQ(world.flyingIcons, 6) << "a spend and a gain for each trade";
    EXPECT_LE(StayFrames(1.0f), 2) << "the end is asked for on the next frame and runs on the one after";
    EXPECT_FALSE(trade->IsInteracting());
    EXPECT_FALSE(trade->IsInteractable());
}

// Each offer pays whole or not at all, on the summed demand of its currencies, for its icons as for its
// transfer; an offer that pays nothing, or an amount of 0, never trades. A second offer (one iron for one
// money, payable once) keeps the stay going meanwhile.
TEST_F(TradePost, OnlyOffersPayableWholeTrade) {
    struct Case {
        const char* name;
        std::vector<Amount> from;
        float woodLeft;
        float moneyAfter;
        int icons;
    };
    world.Start();
    const std::vector<Case> cases = {
        {"wood twice, one share held", {Of(*world.wood, 10.0f), Of(*world.wood, 10.0f)}, 15.0f, 1.0f, 2},
        {"nothing to pay", {}, 15.0f, 1.0f, 2},
        {"an amount of 0", {Of(*world.wood, 0.0f)}, 15.0f, 1.0f, 2},
        {"wood and food held", {Of(*world.wood, 10.0f), Of(*food, 5.0f)}, 5.0f, 21.0f, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.wood->SetAmount(15.0f);
        food->SetAmount(5.0f);
        iron->SetAmount(1.0f);
        world.Money().SetAmount(0.0f);
        world.flyingIcons = 0;
        trade->SetOffers({FromToAmount(c.from, Of(world.Money(), 20.0f)),
                          FromToAmount({Of(*iron, 1.0f)}, Of(world.Money(), 1.0f))});
        trade->minTransactions = 1.0f;
        trade->maxTransactions = 1.0f;
        trade->Interact();
        world.StepSeconds(1.5f);
        trade->EndInteraction();
        world.Step(2);
        EXPECT_FLOAT_EQ(world.wood->Amount(), c.woodLeft);
        EXPECT_FLOAT_EQ(world.Money().Amount(), c.moneyAfter);
        EXPECT_EQ(world.flyingIcons, c.icons) << "icons only for what is paid";
    }
}

// Of two offers only the second can be paid: the post takes the hero and trades only that one.
TEST_F(TradePost, OfTwoOffersOnlyTheAffordableSecondTrades) {
    trade->SetOffers({FromToAmount({Of(*iron, 5.0f)}, Of(world.Money(), 50.0f)),
                      FromToAmount({Of(*world.wood, 10.0f)}, Of(world.Money(), 5.0f))});
    world.wood->SetStartingAmount(10.0f);
    world.Start();
    EXPECT_TRUE(trade->IsInteractable());
    trade->Interact();
    ASSERT_TRUE(world.StepUntil([&] { return trade->Transactions() > 0; }, 3.0f));
    EXPECT_EQ(trade->Transactions(), 1);
    EXPECT_FLOAT_EQ(world.Money().Amount(), 5.0f);
}

// The trades per step climb from the minimum to the maximum as the steps speed up, and a new stay
// starts low again; a row stands for each offer.
TEST_F(TradePost, TradesPerStepGoFromOneToTenOverAStay) {
    trade->SetOffers({FromToAmount({Of(*world.wood, 1.0f)}, Of(world.Money(), 1.0f)),
                      FromToAmount({Of(*food, 1.0f), Of(*iron, 1.0f)}, Of(world.Money(), 3.0f))});
    world.wood->SetStartingAmount(100000.0f);
    world.Start();
    trade->BuildRows();
    EXPECT_EQ(rows->GetChildCount(), 2u);
    trade->Interact();
    world.Step(3);
    EXPECT_LE(trade->CurrentStepTransactions(), 1.0f);
    float previous = trade->CurrentStepTransactions();
    for (int frame = 0; frame < support::FramesIn(4.0f); ++frame) {
        world.Step();
        EXPECT_GE(trade->CurrentStepTransactions(), previous);
        previous = trade->CurrentStepTransactions();
    }
    EXPECT_EQ(previous, 10.0f);
    trade->EndInteraction();
    world.Step(2);
    trade->Interact();
    world.Step(2);
    EXPECT_EQ(trade->CurrentStepTransactions(), 1.0f) << "a new stay starts low";
}

}  // namespace
}  // namespace crownfield
