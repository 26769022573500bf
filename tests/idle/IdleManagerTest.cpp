/*
 * Covers the idle manager from loading to game speed: which instance wins, how a saved level comes
 * back, how XP locks and raises a level, how sales and rewards move money, and how multipliers and
 * fast-forward form the speed. Tests build an economy scene, configure it, call Start and then act
 * on the manager. Saved records are written before Start, because the level is still NOT_LOADED
 * until then. Events and save marks are observed through a journal of strings and the dirty flag
 * of the manager's entity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EconomyScene.h"
#include "engine/time/Time.h"
#include "idle/LevelModifierController.h"
#include "idle/ProductController.h"
#include "idle/ScaledTime.h"
#include "idle/StaticModifierController.h"

namespace IdleFramework {
namespace {

using testing::EconomyScene;
using Journal = std::vector<std::string>;

// The record text for the manager's entry, to start a scene from a saved level.
std::string ManagerRecord(const std::string& data) {
    // `data` is the inside of a JSON object without its braces, such as "level":3, and is stored
    // under the manager's save id. The pieces must close every brace the prefix opens.
    return std::string(R"({"entities":{")") + EconomyScene::MANAGER_SAVE_ID + R"(":{"data":{)" + data +
           "}}}}";
}

TEST(IdleManagerInstance, ASecondManagerRemovesItsOwnObjectAndTheFirstStays) {
    EconomyScene scene;
    engine::SceneObject& second = scene.Object("SecondEconomy");
    second.AddComponent<IdleManager>();
    // Taken before Start, because Start is what destroys the second object and the reference must
    // not be used afterwards.
    const engine::Handle<engine::SceneObject> secondObject(&second);
    scene.Start();

    EXPECT_EQ(IdleManager::Instance(), scene.manager);
    EXPECT_FALSE(secondObject.IsAlive());

    scene.World().Destroy(scene.manager->GetObject());
    EXPECT_EQ(IdleManager::Instance(), nullptr) << "a destroyed manager is no longer the instance";
}

TEST(IdleManagerInstance, HooksRunBeforeEveryOtherComponent) {
    EconomyScene scene;
    EXPECT_EQ(scene.manager->ExecutionOrder(), IdleManager::EXECUTION_ORDER);
    // A lower order runs earlier, so the manager's hooks come before those of the save component.
    EXPECT_LT(scene.manager->ExecutionOrder(), scene.save->ExecutionOrder());
}

TEST(IdleManagerLoad, ANewGameStartsAtLevelZeroWithoutXp) {
    EconomyScene scene;
    EXPECT_EQ(scene.manager->CurrentLevel(), IdleManager::NOT_LOADED);
    EXPECT_EQ(scene.manager->CurrentXp(), IdleManager::NOT_LOADED);
    scene.Start();
    EXPECT_EQ(scene.manager->CurrentLevel(), 0);
    EXPECT_FLOAT_EQ(scene.manager->CurrentXp(), 0.0f);
    EXPECT_FALSE(scene.manager->IsLevelLocked());
}

// The curve starts at 10 and adds 5 per level, so level 3 needs 10 + 3 * 5 = 25 XP and the saved
// 12.5 is half of it. A curve still standing at level 0 would give 10, and the progress would come
// out above 1.
TEST(IdleManagerLoad, RestoresLevelAndXpAndAnnouncesTheChangeAfterTheLoad) {
    EconomyScene scene;
    scene.Data().WriteFile(testing::kRecordFile, ManagerRecord(R"("xp":12.5,"level":3)"));
    auto& curve = scene.Add<LevelModifierController>("LevelCurve");
    curve.SetBaseModifier(10.0f);
    curve.SetModifierIncrease(5.0f);
    scene.manager->SetLevelModifier(&curve);
    scene.Start();

    EXPECT_EQ(scene.manager->CurrentLevel(), 3);
    EXPECT_FLOAT_EQ(scene.manager->CurrentXp(), 12.5f);
    EXPECT_FLOAT_EQ(scene.manager->CurrentLevelXp(), 25.0f) << "the level curve follows the loaded level";
    EXPECT_FLOAT_EQ(scene.manager->CurrentLevelProgress(), 0.5f);
}

// Starts at level 0 with a requirement of 10 XP that grows by 5 per level. The journal and the
// save mark are cleared after Start, so a test sees just what its own calls cause.
class IdleManagerXp : public ::testing::Test {
protected:
    void SetUp() override {
        curve = &scene.Add<LevelModifierController>("LevelCurve");
        curve->SetBaseModifier(10.0f);
        curve->SetModifierIncrease(5.0f);
        scene.manager->SetLevelModifier(curve);
        scene.manager->onLevelUp.AddListener([this] { journal.push_back("levelUp"); });
        scene.manager->onInvalidate.AddListener([this] { journal.push_back("invalidate"); });
        scene.Start();
        journal.clear();
        scene.managerEntity->SetDirty(false);
    }

    EconomyScene scene;
    LevelModifierController* curve = nullptr;
    Journal journal;
};

// 4 of 10 XP: a gain below the requirement is saved but raises neither event.
TEST_F(IdleManagerXp, GainsXpBelowTheRequirementAndMarksTheSave) {
    scene.manager->AddXp(4.0f);
    EXPECT_FLOAT_EQ(scene.manager->CurrentXp(), 4.0f);
    EXPECT_FALSE(scene.manager->IsLevelLocked());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(scene.managerEntity->IsDirty());
}

// The bound is inclusive: 6 + 4 is exactly 10 and locks the level. The XP returns to 0 at that
// moment, while the level itself rises only in LevelUp. Listeners hear onLevelUp before
// onInvalidate.
TEST_F(IdleManagerXp, ReachingTheRequirementLocksTheLevelUntilConfirmed) {
    scene.manager->AddXp(6.0f);
    scene.manager->AddXp(4.0f);

    EXPECT_TRUE(scene.manager->IsLevelLocked());
    EXPECT_FLOAT_EQ(scene.manager->CurrentXp(), 0.0f);
    EXPECT_EQ(scene.manager->CurrentLevel(), 0) << "the level waits for the confirmation";
    EXPECT_EQ(journal, (Journal{"levelUp", "invalidate"}));
    EXPECT_TRUE(scene.managerEntity->IsDirty());
}

// The first gain locks the level, and its traces are cleared. The second must then leave no trace
// at all: no XP, no event and no save mark.
TEST_F(IdleManagerXp, NoXpIsGainedWhileLocked) {
    scene.manager->AddXp(10.0f);
    scene.managerEntity->SetDirty(false);
    journal.clear();

    scene.manager->AddXp(3.0f);

    EXPECT_FLOAT_EQ(scene.manager->CurrentXp(), 0.0f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(scene.managerEntity->IsDirty());
}

// The mark left by the XP gain is cleared first, so the one checked below comes from LevelUp. The
// requirement moves to 10 + 5 = 15 within the call, with no frame in between, which is why another
// 10 XP no longer locks.
TEST_F(IdleManagerXp, LevelUpRaisesTheLevelAndTheXpRequirementAtOnce) {
    scene.manager->AddXp(10.0f);
    scene.managerEntity->SetDirty(false);

    scene.manager->LevelUp();

    EXPECT_EQ(scene.manager->CurrentLevel(), 1);
    EXPECT_FALSE(scene.manager->IsLevelLocked());
    EXPECT_TRUE(scene.managerEntity->IsDirty());
    EXPECT_FLOAT_EQ(scene.manager->CurrentLevelXp(), 15.0f);
    scene.manager->AddXp(10.0f);
    EXPECT_FALSE(scene.manager->IsLevelLocked()) << "10 XP are not enough at level 1";
}

// LevelUp only confirms a level that XP has already locked, so calling it too early or twice
// cannot skip a level.
TEST_F(IdleManagerXp, LevelUpWithoutALockChangesNothing) {
    scene.manager->LevelUp();
    EXPECT_EQ(scene.manager->CurrentLevel(), 0);
    EXPECT_FALSE(scene.managerEntity->IsDirty());
}

// A gain is refused once the level equals or exceeds a positive maximum; levels 5 and 7 with
// maximum 5 show both. A maximum of 0 or below means no limit, so level 9 still gains.
TEST(IdleManagerXpCap, NoXpIsGainedAtOrAboveTheMaxLevel) {
    struct Case {
        int maxLevel;
        int level;
        bool gains;
    };
    for (const Case& c :
         {Case{5, 5, false}, Case{5, 7, false}, Case{5, 4, true}, Case{0, 9, true}, Case{-1, 9, true}}) {
        SCOPED_TRACE(::testing::Message() << "max level " << c.maxLevel << ", level " << c.level);
        EconomyScene scene;
        scene.Data().WriteFile(testing::kRecordFile, ManagerRecord(R"("level":)" + std::to_string(c.level)));
        auto& curve = scene.Add<LevelModifierController>("LevelCurve");
        // The high requirement keeps 2 XP from locking the level. A lock would reset the XP to 0
        // and look like a refused gain.
        curve.SetBaseModifier(100.0f);
        scene.manager->SetLevelModifier(&curve);
        scene.manager->SetMaxLevel(c.maxLevel);
        scene.Start();

        scene.manager->AddXp(2.0f);
        EXPECT_FLOAT_EQ(scene.manager->CurrentXp(), c.gains ? 2.0f : 0.0f);
    }
}

// Without a curve even a gain of 0 is enough to lock the level. The progress is then not a number,
// so code that displays it has to cope with NaN.
TEST(IdleManagerXpCap, WithoutALevelModifierAnyGainLocksTheNextLevel) {
    EconomyScene scene;
    scene.Start();
    scene.manager->AddXp(0.0f);
    EXPECT_TRUE(scene.manager->IsLevelLocked());
    EXPECT_TRUE(std::isnan(scene.manager->CurrentLevelProgress()));
}

// The listener records both balances while the sale is being announced. It sees 5 + 20 = 25 money
// but still 0 XP, and the 3 XP are there only after MakeSale returns. A listener must therefore
// not expect the XP of the sale it is told about.
TEST(IdleManagerMoney, MakeSalePaysThenAnnouncesThenGrantsXp) {
    EconomyScene scene(5.0f);
    auto& curve = scene.Add<LevelModifierController>("LevelCurve");
    curve.SetBaseModifier(100.0f);
    scene.manager->SetLevelModifier(&curve);
    auto& product = scene.Add<ProductController>("Bread");
    product.SetBasePrice(20.0f);
    product.SetXp(3.0f);
    scene.Start();
    Journal journal;
    scene.manager->onSale.AddListener([&](ProductController& sold) {
        EXPECT_EQ(&sold, &product);
        journal.push_back("sale: money " + std::to_string(static_cast<int>(scene.manager->CurrentMoney())) +
                          ", xp " + std::to_string(static_cast<int>(scene.manager->CurrentXp())));
    });

    EXPECT_TRUE(scene.manager->MakeSale(product));

    EXPECT_EQ(journal, (Journal{"sale: money 25, xp 0"}));
    EXPECT_FLOAT_EQ(scene.manager->CurrentXp(), 3.0f);
}

// The balance goes 10, then 6 after removing 4, then 7.5. The refused removal of 11 takes nothing,
// not even the part that was available, and the wood balance stays untouched throughout.
TEST(IdleManagerMoney, MoneyIsTheMainCurrency) {
    EconomyScene scene(10.0f);
    scene.AddCurrency(std::make_shared<CurrencyData>("wood", "Wood", ""), 50.0f);
    scene.Start();
    IdleManager& manager = *scene.manager;

    EXPECT_EQ(manager.MainCurrency(), scene.money);
    EXPECT_TRUE(manager.HasEnoughMoney(10.0f));
    EXPECT_FALSE(manager.HasEnoughMoney(10.5f));
    EXPECT_FALSE(manager.TryRemoveMoney(11.0f));
    EXPECT_TRUE(manager.TryRemoveMoney(4.0f));
    manager.AddMoney(1.5f);
    EXPECT_FLOAT_EQ(manager.CurrentMoney(), 7.5f);
    EXPECT_FLOAT_EQ(manager.GetCurrency("wood")->Amount(), 50.0f);
}

TEST(IdleManagerMoney, FindsCurrenciesByExactIdOrByDataAsset) {
    EconomyScene scene;
    CurrencyController& wood = scene.AddCurrency(std::make_shared<CurrencyData>("wood", "Wood", ""), 0.0f);
    scene.Start();
    // Has the same id and name as the scene's money asset but is a different object, so a lookup
    // that compared ids would wrongly find it.
    const CurrencyData other("money", "Money", "");

    EXPECT_EQ(scene.manager->GetCurrency("wood"), &wood);
    EXPECT_EQ(scene.manager->GetCurrency("Wood"), nullptr);
    EXPECT_EQ(scene.manager->GetCurrency(scene.moneyData.get()), scene.money);
    EXPECT_EQ(scene.manager->GetCurrency(&other), nullptr) << "the asset itself counts, not its id";
}

// A reward priced 50 turns 10 into 60. A price of 0 and a missing reward both leave the money
// alone, and the missing one also reports a reward of 0 instead of failing.
TEST(IdleManagerMoney, TheLevelUpRewardGrantsItsPriceWhenPositive) {
    struct Case {
        bool hasReward;
        float price;
        float moneyAfter;
    };
    for (const Case& c : {Case{true, 50.0f, 60.0f}, Case{true, 0.0f, 10.0f}, Case{false, 0.0f, 10.0f}}) {
        SCOPED_TRACE(::testing::Message() << "reward " << c.hasReward << ", price " << c.price);
        EconomyScene scene(10.0f);
        auto& reward = scene.Add<ProductController>("LevelReward");
        reward.SetBasePrice(c.price);
        if (c.hasReward)
            scene.manager->SetLevelReward(&reward);
        scene.Start();

        EXPECT_FLOAT_EQ(scene.manager->CurrentLevelReward(), c.hasReward ? c.price : 0.0f);
        scene.manager->AddLevelUpReward();
        EXPECT_FLOAT_EQ(scene.manager->CurrentMoney(), c.moneyAfter);
    }
}

struct SpeedCase {
    float base;
    std::vector<float> multipliers;
    bool fastForward;
    float expected;
};

// The base and all multipliers are multiplied, and the result is capped at 10: 1 * 2 * 3 * 4 = 24
// becomes 10. Fast-forward replaces that product instead of scaling it, so the speed is 7 both
// where the multipliers would give 24 and where they would give 0.5.
TEST(IdleManagerSpeed, IsTheBaseTimesTheMultipliersCappedOrTheFastForwardSpeed) {
    const std::vector<SpeedCase> cases = {
        {1.0f, {}, false, 1.0f},
        {1.0f, {2.0f, 3.0f}, false, 6.0f},
        {2.0f, {1.5f}, false, 3.0f},
        {1.0f, {2.0f, 3.0f, 4.0f}, false, 10.0f},
        {1.0f, {2.0f, 3.0f, 4.0f}, true, 7.0f},
        {1.0f, {0.5f}, true, 7.0f},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "base " << c.base << ", " << c.multipliers.size()
                                          << " multipliers, fast-forward " << c.fastForward);
        EconomyScene scene;
        scene.manager->SetBaseSpeedMultiplier(c.base);
        scene.manager->SetFastForwardSpeedMultiplier(7.0f);
        for (float value : c.multipliers) {
            auto& modifier = scene.Add<StaticModifierController>("Speed");
            modifier.SetModifier(value);
            scene.manager->AddSpeedMultiplier(modifier);
        }
        scene.Start();
        scene.manager->SetFastForward(c.fastForward);

        EXPECT_FLOAT_EQ(scene.manager->CurrentSpeed(), c.expected);
        // CurrentSpeed answers at once, but the tweens and the game clock are read only after a
        // frame has passed on the new value.
        scene.Step();
        EXPECT_FLOAT_EQ(scene.Engine().Tweens().TimeScale(), c.expected)
            << "every frame sets the tweens' global time scale";
        EXPECT_FLOAT_EQ(engine::Time::GameTimeScale(), c.expected) << "and the game-time clock's";
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "the engine clock keeps its own";
    }
}

// A delay is divided by the game speed and the extra modifier, and a time is multiplied by both.
// At speed 2, a delay of 8 with modifier 4 is 8 / (2 * 4) = 1, and a time of 1 is 1 * 2 * 4 = 8. A
// null modifier counts as 1.
TEST(IdleManagerSpeed, ScaledTimeAndDelayFollowTheGameSpeed) {
    EconomyScene scene;
    scene.manager->SetBaseSpeedMultiplier(2.0f);
    // Not added to the manager's speed multipliers, so it affects just the calls that receive it.
    auto& four = scene.Add<StaticModifierController>("Four");
    four.SetModifier(4.0f);
    scene.Start();

    EXPECT_FLOAT_EQ(ScaledDelay(5.0f, 1.0f), 2.5f);
    EXPECT_FLOAT_EQ(ScaledDelay(8.0f, &four), 1.0f);
    EXPECT_FLOAT_EQ(ScaledDelay(5.0f, nullptr), 2.5f);
    EXPECT_FLOAT_EQ(ScaledTime(1.0f, &four), 8.0f);
    EXPECT_FLOAT_EQ(ScaledTime(1.5f, nullptr), 3.0f);
    // The new base applies to the next call without a frame in between: 0.5 * 3 * 2 = 3.
    // Fast-forward then takes the place of the base 3, which gives 10 and not 30.
    scene.manager->SetBaseSpeedMultiplier(3.0f);
    EXPECT_FLOAT_EQ(ScaledTime(0.5f, 2.0f), 3.0f);
    scene.manager->SetFastForward(true);
    EXPECT_FLOAT_EQ(ScaledTime(1.0f, 1.0f), 10.0f);
}

}  // namespace
}  // namespace IdleFramework
