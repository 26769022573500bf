#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "StorageScene.h"
#include "engine/ui/Button.h"
#include "idle/UpgradeModifierController.h"
#include "military/StyleData.h"
#include "military/conquest/KingdomController.h"
#include "resources/logistics/StorageCapacityUpgradeButton.h"
#include "resources/logistics/StorageInvariants.h"
#include "resources/logistics/WorkerIdleState.h"

namespace crownfield {
namespace {

using engine::testing::ScopedDataFolder;
using ::testing::ElementsAre;
using testing::StorageScene;
using testing::StorageSetup;

LevelUpgrade Capacity(float base, float increase = 1.25f,
                      IdleFramework::IncreaseMethod method = IdleFramework::IncreaseMethod::Percent) {
    LevelUpgrade capacity;
    capacity.base = base;
    capacity.increase = increase;
    capacity.increaseMethod = method;
    capacity.price = 40.0f;
    return capacity;
}

// What a deposit stores and hands back, and what the sign then reads.
TEST(StorageStock, ADepositStoresWhatFitsAndTheLabelShowsStockOverCapacity) {
    struct Case {
        const char* name;
        std::optional<float> capacity;
        float stored;
        float deposit;
        float kept;
        float returned;
        bool roomLeft;
        const char* label;
    };
    for (const Case c : {Case{"room for part", 100.0f, 90.0f, 25.0f, 100.0f, 15.0f, false, "100/100"},
                         Case{"room for all", 100.0f, 10.0f, 25.0f, 35.0f, 0.0f, true, "35/100"},
                         Case{"full", 100.0f, 100.0f, 5.0f, 100.0f, 5.0f, false, "100/100"},
                         Case{"unlimited", std::nullopt, 90.0f, 25.0f, 115.0f, 0.0f, true, "115"}}) {
        SCOPED_TRACE(c.name);
        ScopedDataFolder data;
        StorageSetup setup;
        setup.stored = c.stored;
        if (c.capacity)
            setup.capacity = Capacity(*c.capacity);
        StorageScene scene(data, setup);
        scene.Start();
        EXPECT_FLOAT_EQ(scene.storage->Capacity(), c.capacity.value_or(StorageController::UNLIMITED));
        EXPECT_FLOAT_EQ(scene.storage->AddAvailableAmount(scene.woodData, c.deposit), c.returned);
        EXPECT_FLOAT_EQ(scene.storage->StoredAmount(), c.kept);
        EXPECT_EQ(scene.storage->CanAddAnyAmount(), c.roomLeft);
        scene.Step();
        EXPECT_EQ(scene.storage->CurrencyLabel()->GetText(), c.label);
    }
}

// The frame-end rule of the storages: a deposit, however large, keeps the stock within the capacity; a
// stock pushed past the capacity or below zero is named.
TEST(StorageStock, TheInvariantNamesAStockAboveTheCapacityOrBelowZero) {
    ScopedDataFolder data;
    StorageSetup setup;
    setup.capacity = Capacity(50.0f);
    StorageScene scene(data, setup);
    scene.Start();
    scene.storage->AddAvailableAmount(scene.woodData, 500.0f);
    EXPECT_TRUE(StorageInvariantProblems(scene.scene.World()).empty());
    struct Case {
        float stock;
        const char* problem;
    };
    for (const Case c : {Case{51.0f, "wood storage holds 51 over its capacity of 50"},
                         Case{-1.0f, "wood storage holds -1: a stock is never negative or not finite"}}) {
        scene.storage->amount.amount = c.stock;
        EXPECT_THAT(StorageInvariantProblems(scene.scene.World()), ElementsAre(c.problem));
    }
}

// The whole part of the quantity modifier stands as workers; a purchase that makes it whole adds one; at
// level 0 they stand hidden.
TEST(StorageWorkers, TheWorkersAreTheWholePartOfTheQuantityAndHiddenAtLevelZero) {
    ScopedDataFolder data;
    StorageSetup setup;
    setup.workers = LevelUpgrade{.base = 2.9f, .increase = 0.1f, .level = 0, .price = 10.0f};
    StorageScene scene(data, setup);
    scene.Money().SetStartingAmount(10.0f);
    scene.Start();
    ASSERT_EQ(scene.storage->Workers().size(), 2u);
    for (const auto& worker : scene.storage->Workers())
        EXPECT_FALSE(worker->GetObject().IsActiveSelf()) << "level 0 hides them";

    ASSERT_TRUE(scene.storage->WorkerQuantityUpgrade()->Upgrade());
    scene.Step();
    ASSERT_EQ(scene.storage->Workers().size(), 3u);
    for (const auto& worker : scene.storage->Workers()) {
        EXPECT_TRUE(worker->GetObject().IsActiveInHierarchy());
        EXPECT_EQ(worker->Storage(), scene.storage);
        EXPECT_EQ(worker->Currency(), scene.woodData);
        EXPECT_EQ(worker->SpeedModifier(), scene.storage->WorkerSpeedUpgrade()->MainModifier());
        EXPECT_TRUE(worker->Agent()->IsOnSurface()) << "placed at the walkable point by the spawn point";
    }
}

// With no walkable point near the spawn point nobody comes; the workers come in the first frame that
// finds one (the storage's land opened), and a purchase adds its own.
TEST(StorageWorkers, NoWalkablePointNearTheSpawnMeansNoWorkersUntilThereIsOne) {
    ScopedDataFolder data;
    StorageSetup setup;
    setup.position = {0.0f, 0.0f, 40.0f};  // off the field
    setup.workers.price = 10.0f;
    StorageScene scene(data, setup);
    scene.Money().SetStartingAmount(15.0f);
    scene.Start();
    scene.Step(3);
    EXPECT_TRUE(scene.storage->Workers().empty());
    scene.root->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    scene.Step();
    EXPECT_EQ(scene.storage->Workers().size(), 1u);
    ASSERT_TRUE(scene.storage->WorkerQuantityUpgrade()->Upgrade());
    EXPECT_EQ(scene.storage->Workers().size(), 2u);
}

// A worker takes the style of the storage's kingdom, or the player's once that kingdom is captured, and
// joins the kingdom's repaint.
TEST(StorageWorkers, WorkersAreDrawnInTheKingdomsStyleAndJoinItsRepaint) {
    for (const bool captured : {false, true}) {
        SCOPED_TRACE(captured ? "captured" : "not captured");
        ScopedDataFolder data;
        StorageScene scene(data);
        auto red = std::make_shared<StyleData>();
        red->mainColor = {0.8f, 0.1f, 0.1f, 1.0f};
        auto player = std::make_shared<StyleData>();
        player->mainColor = {0.1f, 0.3f, 0.9f, 1.0f};
        scene.scene.game->SetMainStyle(player);
        StyleController& style = *scene.root->GetComponent<StyleController>();
        style.SetStyleData(red);
        style.SetCaptured(captured);
        auto& kingdom = scene.scene.Object("Kingdom").AddComponent<KingdomController>();
        scene.storage->SetKingdom(&kingdom);
        scene.Start();
        ASSERT_EQ(scene.storage->Workers().size(), 1u);
        const StyleController* looks = scene.Worker().GetObject().GetComponent<StyleController>();
        EXPECT_EQ(looks->GetStyleData(), captured ? player : red);
        ASSERT_EQ(kingdom.PaintOnCapture().size(), 1u);
        EXPECT_EQ(kingdom.PaintOnCapture().front().Get(), looks);
    }
}

class StorageVisit : public ::testing::Test {
protected:
    void SetUp() override {
        scene.storage->amount.amount = 12.0f;
        scene.AddPopup();
        scene.Start();
    }
    void Enter() { scene.storage->Interact(); }
    void Leave() { scene.storage->EndInteraction(); }

    ScopedDataFolder data;
    StorageScene scene{data};
};

// The stock goes to the player on the first frame of a stay, icons flying; the popup opens a second of
// real time in, whatever the game speed, and closes when the stay ends.
TEST_F(StorageVisit, TheStockGoesToThePlayerAtOnceAndThePopupOpensASecondIn) {
    scene.scene.economy.manager->SetFastForwardSpeedMultiplier(10.0f);
    scene.scene.economy.manager->SetFastForward(true);
    Enter();
    scene.Step(3);
    EXPECT_FLOAT_EQ(scene.wood->Amount(), 12.0f);
    EXPECT_FLOAT_EQ(scene.storage->StoredAmount(), 0.0f);
    EXPECT_GT(scene.flyingIcons, 0);
    EXPECT_EQ(scene.popup->Storage(), scene.storage);
    EXPECT_FALSE(scene.popup->IsShown());

    scene.storage->AddAvailableAmount(scene.woodData, 3.0f);
    scene.Step();
    EXPECT_FLOAT_EQ(scene.wood->Amount(), 15.0f) << "deposits during a stay move on at once";

    scene.StepSeconds(0.5f);
    EXPECT_FALSE(scene.popup->IsShown()) << "real time: the fast-forward does not hurry it";
    scene.StepSeconds(0.6f);
    EXPECT_TRUE(scene.popup->IsShown());
    EXPECT_EQ(scene.popup->WorkerQuantityUpgradeButton()->Upgrade(), scene.storage->WorkerQuantityUpgrade());
    EXPECT_EQ(scene.popup->WorkerSpeedUpgradeButton()->Modifier(),
              scene.storage->WorkerSpeedUpgrade()->MainModifier());
    Leave();
    scene.Step();
    EXPECT_FALSE(scene.popup->IsShown());
}

TEST_F(StorageVisit, LeavingWithinTheFirstSecondEmptiesTheStorageButNeverOpensThePopup) {
    Enter();
    scene.StepSeconds(0.5f);
    Leave();
    scene.StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(scene.wood->Amount(), 12.0f);
    EXPECT_FALSE(scene.popup->IsShown());
    EXPECT_FALSE(scene.storage->PopupRequested());
}

// The capacity button shows the level from 1 and the step of a level as a share, whichever way the
// modifier grows; it takes clicks only while the money is there, and a click then buys one level.
TEST(StorageCapacityButton, ShowsLevelFromOneAndTheStepAndBuysOnlyWithTheMoney) {
    struct Case {
        const char* name;
        LevelUpgrade capacity;
        const char* value;
        const char* afterPurchase;
    };
    for (const Case& c :
         {Case{"by a factor", Capacity(50.0f, 1.25f), "50", "62"},
          Case{"by a value", Capacity(100.0f, 0.25f, IdleFramework::IncreaseMethod::Value), "100", "100"}}) {
        SCOPED_TRACE(c.name);
        ScopedDataFolder data;
        StorageSetup setup;
        setup.capacity = c.capacity;
        StorageScene scene(data, setup);
        engine::SceneObject& object = scene.scene.Object("Capacity Button");
        auto& button = object.AddComponent<StorageCapacityUpgradeButton>();
        button.SetButton(&object.AddComponent<engine::ui::Button>());
        button.SetUpgrade(scene.storage->CapacityUpgrade());
        button.SetModifier(scene.storage->CapacityUpgrade()->MainModifier());
        button.SetPriceLabel(&scene.scene.Object("Price").AddComponent<engine::ui::Text>());
        button.SetLevelLabel(&scene.scene.Object("Level").AddComponent<engine::ui::Text>());
        button.SetValueLabel(&scene.scene.Object("Value").AddComponent<engine::ui::Text>());
        button.SetPercentLabel(&scene.scene.Object("Percent").AddComponent<engine::ui::Text>());
        scene.Money().SetStartingAmount(39.0f);
        scene.Start();
        EXPECT_EQ(button.LevelLabel()->GetText(), "Lv.1");
        EXPECT_EQ(button.PercentLabel()->GetText(), "(+25%)");
        EXPECT_EQ(button.ValueLabel()->GetText(), c.value);
        EXPECT_EQ(button.PriceLabel()->GetText(), "40");
        EXPECT_FALSE(button.GetButton()->GetInteractable());
        button.Execute();
        EXPECT_EQ(scene.storage->CapacityUpgrade()->Level(), 0) << "no purchase without the money";
        EXPECT_FLOAT_EQ(scene.Money().Amount(), 39.0f);

        scene.Money().SetAmount(40.0f);
        scene.Step();
        EXPECT_TRUE(button.GetButton()->GetInteractable());
        button.GetButton()->Press();
        scene.Step();
        EXPECT_EQ(scene.storage->CapacityUpgrade()->Level(), 1);
        EXPECT_EQ(button.LevelLabel()->GetText(), "Lv.2");
        EXPECT_EQ(button.ValueLabel()->GetText(), c.afterPurchase);
        EXPECT_FLOAT_EQ(scene.Money().Amount(), 0.0f);
    }
}

// A game that quits and starts again on the same record: the stock, the worker count and the capacity
// come back, the workers start empty and idle, and stock that left the storage (at the zone or by cart)
// is not there to be credited again.
class StorageRestart : public ::testing::Test {
protected:
    static StorageSetup Saved() {
        StorageSetup setup;
        setup.capacity = Capacity(50.0f);
        setup.workers.price = 10.0f;
        setup.capacity->price = 10.0f;
        return setup;
    }

    ScopedDataFolder data;
};

TEST_F(StorageRestart, StockWorkersAndCapacitySurviveAndWorkersStartEmptyAndIdle) {
    {
        StorageScene first(data, Saved());
        first.Money().SetStartingAmount(25.0f);
        first.Start();
        ASSERT_TRUE(first.storage->WorkerQuantityUpgrade()->Upgrade());
        ASSERT_TRUE(first.storage->CapacityUpgrade()->Upgrade());
        first.storage->AddAvailableAmount(first.woodData, 30.0f);
        first.Worker().SetAmount(4.0f);
        first.StepSeconds(3.0f);
    }
    StorageScene second(data, Saved());
    second.Start();
    second.Step();
    EXPECT_FLOAT_EQ(second.storage->StoredAmount(), 30.0f);
    EXPECT_EQ(second.storage->Workers().size(), 2u);
    EXPECT_FLOAT_EQ(second.storage->Capacity(), 62.0f);
    for (const auto& worker : second.storage->Workers()) {
        EXPECT_FLOAT_EQ(worker->Amount(), 0.0f);
        EXPECT_TRUE(testing::IsIn<WorkerIdleState>(*worker.Get()));
    }
}

// A cart empties the storage between two saves: the storage must be saved empty, or the next game pays
// the old stock out again.
TEST_F(StorageRestart, StockTakenByACartIsCreditedOnceAcrossARestart) {
    {
        StorageScene first(data, Saved());
        first.Start();
        first.storage->AddAvailableAmount(first.woodData, 30.0f);
        first.StepSeconds(3.0f);  // an auto-save with the stock in it
        first.storage->TransferAvailableAmount();
        first.StepSeconds(3.0f);
        EXPECT_FLOAT_EQ(first.wood->Amount(), 30.0f);
    }
    StorageScene second(data, Saved());
    second.Start();
    EXPECT_FLOAT_EQ(second.storage->StoredAmount(), 0.0f);
    EXPECT_FLOAT_EQ(second.wood->Amount(), 30.0f);
    second.storage->Interact();
    second.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(second.wood->Amount(), 30.0f) << "nothing left to take at the zone";
}

}  // namespace
}  // namespace crownfield
