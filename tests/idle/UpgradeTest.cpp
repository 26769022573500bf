/*
 * Checks how an upgrade derives its price, level and lock from its settings, its base upgrade and
 * its pricing model, and how purchases, data assets and modifiers follow. The tests configure
 * their upgrades first and then start the scene, after which a change must take effect within the
 * call that makes it, since no test here steps a frame. All upgrades of a test share one scene and
 * its 1000 money.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EconomyScene.h"
#include "idle/AbstractUpgradeModel.h"
#include "idle/UpgradeController.h"
#include "idle/UpgradeData.h"
#include "idle/UpgradeModifierController.h"

namespace IdleFramework {
namespace {

using testing::EconomyScene;

// Every test gets a new scene, so money spent in one test does not reach another.
class Upgrades : public ::testing::Test {
protected:
    // Uses the id also as object name and prefix, so a test should give each upgrade an id of its
    // own. Whatever is not set here or by the test keeps the controller's default. The scene owns
    // the component, so the reference is good for the length of the test.
    UpgradeController& Upgrade(const std::string& id, float basePrice = 100.0f) {
        auto& upgrade = scene.Add<UpgradeController>(id);
        upgrade.SetId(id);
        upgrade.SetPrefix(id);
        upgrade.SetBasePrice(basePrice);
        return upgrade;
    }

    EconomyScene scene{1000.0f};
};

// Seven money a level, whatever the settings say.
class FlatRateModel : public AbstractUpgradeModel {
public:
    float GetPriceAtLevel(const UpgradeController& /*upgrade*/, int level) const override {
        return 7.0f * static_cast<float>(level);
    }
};

// Percent compounds on the price of the level before: 100 at 0.5 gives 100 * 1.5 * 1.5 = 225 at
// level 2, not 200. Value adds a fixed amount: 100 + 3 * 20 = 160 at level 3. A method outside the
// enum, here 5, leaves the base price as it is.
TEST_F(Upgrades, PricesGrowWithTheLevel) {
    struct Case {
        IncreaseMethod method;
        float increase;
        int level;
        float price;
    };
    const std::vector<Case> cases = {
        {IncreaseMethod::Percent, 0.5f, 0, 100.0f},  {IncreaseMethod::Percent, 0.5f, 2, 225.0f},
        {IncreaseMethod::Percent, 0.15f, 1, 115.0f}, {IncreaseMethod::Value, 20.0f, 3, 160.0f},
        {IncreaseMethod::Value, 20.0f, 0, 100.0f},   {static_cast<IncreaseMethod>(5), 20.0f, 3, 100.0f},
    };
    std::vector<UpgradeController*> upgrades;
    for (const Case& c : cases) {
        // The number of upgrades made so far serves as a unique id: upgrade0, upgrade1 and so on.
        UpgradeController& upgrade = Upgrade("upgrade" + std::to_string(upgrades.size()));
        upgrade.SetIncreaseMethod(c.method);
        upgrade.SetPriceIncrease(c.increase);
        upgrade.SetLevel(c.level);
        upgrades.push_back(&upgrade);
    }
    scene.Start();

    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(upgrades[i]->CurrentPrice(), cases[i].price);
        // Asking for the price of a level directly must agree with the price cached for the
        // current level.
        EXPECT_FLOAT_EQ(upgrades[i]->GetPriceAtLevel(cases[i].level), cases[i].price);
    }
}

// The settings alone would give 100 + 3 * 20 = 160. The model gives 7 * 3 = 21, so it replaces the
// base price too and is not added to the formula.
TEST_F(Upgrades, APricingModelReplacesTheFormula) {
    UpgradeController& upgrade = Upgrade("modelled");
    upgrade.SetIncreaseMethod(IncreaseMethod::Value);
    upgrade.SetPriceIncrease(20.0f);
    upgrade.SetUpgradeModel(std::make_shared<FlatRateModel>());
    upgrade.SetLevel(3);
    scene.Start();
    EXPECT_FLOAT_EQ(upgrade.CurrentPrice(), 21.0f);
}

// Level() keeps the 7 it was given, while the current levels that prices and effects work with
// stop at the cap of 5.
TEST_F(Upgrades, ALevelAboveTheCapIsCappedAndCannotBeBought) {
    UpgradeController& upgrade = Upgrade("capped");
    upgrade.SetMaxLevel(5);
    upgrade.SetLevel(7);
    scene.Start();

    EXPECT_EQ(upgrade.Level(), 7);
    EXPECT_EQ(upgrade.CurrentLevel(), 5);
    EXPECT_EQ(upgrade.CurrentRelativeLevel(), 5);
    EXPECT_FALSE(upgrade.CanUpgrade());
}

// CurrentLevel is the base's level plus its own, 2 + 1 = 3, while the relative level counts only
// its own. With the base at 4 the sum is 5.
TEST_F(Upgrades, InheritsTheBaseUpgradesLevel) {
    UpgradeController& base = Upgrade("base");
    base.SetLevel(2);
    UpgradeController& upgrade = Upgrade("inheriting");
    upgrade.SetBaseUpgrade(&base);
    upgrade.SetInheritLevel(true);
    upgrade.SetLevel(1);
    scene.Start();

    EXPECT_EQ(upgrade.CurrentLevel(), 3);
    EXPECT_EQ(upgrade.CurrentRelativeLevel(), 1);
    base.SetLevel(4);
    EXPECT_EQ(upgrade.CurrentLevel(), 5) << "a change of the base upgrade ripples at once";
}

// The first dependent waits for a fixed level, the second for the base upgrade's own cap of 4. For
// MaxLevel the number passed has no effect: as a threshold, 0 would have unlocked it from the
// start.
TEST_F(Upgrades, UnlocksWhenTheBaseUpgradeReachesTheThreshold) {
    UpgradeController& base = Upgrade("base");
    base.SetMaxLevel(4);
    base.SetLevel(2);
    UpgradeController& atThree = Upgrade("atThree");
    atThree.SetBaseUpgrade(&base);
    atThree.SetUnlocksAtBaseUpgradeLevel(UnlockMethod::Level, 3);
    UpgradeController& atMax = Upgrade("atMax");
    atMax.SetBaseUpgrade(&base);
    atMax.SetUnlocksAtBaseUpgradeLevel(UnlockMethod::MaxLevel, 0);
    scene.Start();

    EXPECT_FALSE(atThree.Unlocked());
    EXPECT_FALSE(atThree.CanUpgrade());
    base.SetLevel(3);
    EXPECT_TRUE(atThree.Unlocked());
    EXPECT_FALSE(atMax.Unlocked());
    base.SetLevel(4);
    EXPECT_TRUE(atMax.Unlocked());
    // Both conditions must hold. The base is still at its maximum here, so only the upgrade's own
    // lock can close it again.
    atMax.SetUnlockedSelf(false);
    EXPECT_FALSE(atMax.Unlocked()) << "its own lock holds whatever the base upgrade";
}

// The inherited price is a plain factor of the base upgrade's current price: 100 * 2 = 200 before
// the purchase and 150 * 2 = 300 after it. The dependent's own price of 0 adds nothing, which
// leaves the inherited part alone in the result.
TEST_F(Upgrades, BuyingTheBaseUpgradeRecomputesTheDependentPriceAndLockInTheSameCall) {
    UpgradeController& base = Upgrade("base", 100.0f);
    base.SetIncreaseMethod(IncreaseMethod::Value);
    base.SetPriceIncrease(50.0f);
    UpgradeController& dependent = Upgrade("dependent", 0.0f);
    dependent.SetBaseUpgrade(&base);
    dependent.SetInheritPrice(true);
    dependent.SetBaseUpgradeIncreaseMethod(IncreaseMethod::Percent);
    dependent.SetBaseUpgradeIncrease(2.0f);
    dependent.SetUnlocksAtBaseUpgradeLevel(UnlockMethod::Level, 1);
    scene.Start();
    // Pins down the state before the purchase, so the values below can only come from it.
    ASSERT_FLOAT_EQ(dependent.CurrentPrice(), 200.0f);
    ASSERT_FALSE(dependent.Unlocked());

    ASSERT_TRUE(base.Upgrade());

    EXPECT_FLOAT_EQ(dependent.CurrentBasePrice(), 300.0f);
    EXPECT_TRUE(dependent.Unlocked());
}

// The listener reads the level from inside the announcement. Seeing 1 there proves that the level
// is raised and recomputed first, so listeners may rely on current values. The balance drops from
// 1000 to 700.
TEST_F(Upgrades, APurchaseTakesThePriceRaisesTheLevelThenAnnouncesIt) {
    UpgradeController& upgrade = Upgrade("bought", 300.0f);
    scene.Start();
    std::vector<int> levelsSeen;
    upgrade.onUpgrade.AddListener(
        [&](UpgradeController& bought) { levelsSeen.push_back(bought.CurrentLevel()); });

    EXPECT_TRUE(upgrade.CanUpgrade());
    EXPECT_TRUE(upgrade.Upgrade());

    EXPECT_EQ(upgrade.Level(), 1);
    EXPECT_FLOAT_EQ(scene.money->Amount(), 700.0f);
    EXPECT_EQ(levelsSeen, std::vector<int>{1});
}

// Buttons ask CanUpgrade() first, but a purchase must never take money it cannot give a level for.
TEST_F(Upgrades, APurchaseIsRefusedUnlessItCanBeMade) {
    // Each case is meant to have one reason for refusal. A cap of 0 is a real cap that leaves
    // nothing to buy, while the cases about the lock and the money use -1 to keep the cap out of
    // it. The price of 1001 is one more than the scene's money.
    struct Case {
        const char* name;
        int maxLevel;
        int level;
        bool unlocked;
        float price;
    };
    const std::vector<Case> cases = {
        {"at the cap", 2, 2, true, 100.0f},         {"above the cap", 2, 3, true, 100.0f},
        {"cap of zero", 0, 0, true, 100.0f},        {"locked", -1, 0, false, 100.0f},
        {"too little money", -1, 0, true, 1001.0f},
    };
    std::vector<UpgradeController*> upgrades;
    for (const Case& c : cases) {
        UpgradeController& upgrade = Upgrade(c.name, c.price);
        upgrade.SetMaxLevel(c.maxLevel);
        upgrade.SetLevel(c.level);
        upgrade.SetUnlockedSelf(c.unlocked);
        upgrades.push_back(&upgrade);
    }
    scene.Start();

    // Shared by all cases and never reset: a single announcement would fail its own case and those
    // after it. The balance works the same way, as no case may change it.
    int announced = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        upgrades[i]->onUpgrade.AddListener([&](UpgradeController&) { ++announced; });
        EXPECT_FALSE(upgrades[i]->CanUpgrade());
        // Called although CanUpgrade has just said no, because Upgrade has to check for itself
        // before it takes money.
        EXPECT_FALSE(upgrades[i]->Upgrade());
        EXPECT_EQ(upgrades[i]->Level(), cases[i].level);
        EXPECT_EQ(announced, 0);
        EXPECT_FLOAT_EQ(scene.money->Amount(), 1000.0f);
    }
}

TEST_F(Upgrades, TheDataAssetMirrorsTheUpgradeAndAnnouncesRealChangesOnly) {
    auto data = std::make_shared<UpgradeData>("speed", "Speed", "icon_speed");
    UpgradeController& upgrade = Upgrade("speed", 100.0f);
    upgrade.SetTitle("own title");
    upgrade.SetUpgradeData(data);
    upgrade.SetIncreaseMethod(IncreaseMethod::Value);
    upgrade.SetPriceIncrease(10.0f);
    scene.Start();
    int announced = 0;
    // Attached after the start, so the first filling of the asset is not counted.
    data->onInvalidate.AddListener([&] { ++announced; });

    // Recomputing without a change must stay silent, or the interface would redraw for nothing.
    upgrade.Validate();
    EXPECT_EQ(announced, 0);
    // Level, relative level and price all change here, yet listeners get one announcement for the
    // whole set. The price becomes 100 + 2 * 10 = 120, and the base price stays 100.
    upgrade.SetLevel(2);

    EXPECT_EQ(announced, 1);
    EXPECT_EQ(data->CurrentLevel(), 2);
    EXPECT_EQ(data->CurrentRelativeLevel(), 2);
    EXPECT_FLOAT_EQ(data->CurrentBasePrice(), 100.0f);
    EXPECT_FLOAT_EQ(data->CurrentPrice(), 120.0f);
    EXPECT_EQ(upgrade.Title(), "Speed") << "the asset's title wins";
}

// Each level adds 0.1 to a factor of 1, without compounding. The upgrade stands at 2 inherited
// plus 1 own level, so the modifier by level gives 1.3 and the one by relative level 1.1. One
// purchase moves them to 1.4 and 1.2.
TEST_F(Upgrades, ModifiersFollowTheirUpgrade) {
    UpgradeController& base = Upgrade("base");
    base.SetLevel(2);
    UpgradeController& upgrade = Upgrade("followed");
    upgrade.SetBaseUpgrade(&base);
    upgrade.SetInheritLevel(true);
    upgrade.SetLevel(1);
    auto& byLevel = scene.Add<UpgradeModifierController>("ByLevel");
    byLevel.SetUpgrade(&upgrade);
    auto& byRelativeLevel = scene.Add<UpgradeModifierController>("ByRelativeLevel");
    byRelativeLevel.SetUpgrade(&upgrade);
    byRelativeLevel.SetUseRelativeLevel(true);
    auto& alone = scene.Add<UpgradeModifierController>("Alone");
    upgrade.AddModifier(byLevel);
    upgrade.AddModifier(byRelativeLevel);
    scene.Start();

    EXPECT_FLOAT_EQ(byLevel.CurrentModifier(), 1.3f);
    EXPECT_FLOAT_EQ(byRelativeLevel.CurrentModifier(), 1.1f);
    EXPECT_FLOAT_EQ(alone.CurrentModifier(), 1.1f) << "without an upgrade the level is 1";
    // The modifier added first is the main one, so the order of the AddModifier calls matters. The
    // third was not added and is missing from the count.
    EXPECT_EQ(upgrade.MainModifier(), &byLevel);
    EXPECT_EQ(upgrade.Modifiers().size(), 2u);

    ASSERT_TRUE(upgrade.Upgrade());
    EXPECT_FLOAT_EQ(byLevel.CurrentModifier(), 1.4f);
    EXPECT_FLOAT_EQ(byRelativeLevel.CurrentModifier(), 1.2f);
}

// While locked, Apply returns its input even at level 10. Unlocking the upgrade unlocks the
// modifier in the same call, and the factor 1 + 10 * 0.1 = 2 turns 10 into 20.
TEST_F(Upgrades, ALockedModifierLeavesValuesAsTheyAre) {
    UpgradeController& upgrade = Upgrade("locked");
    upgrade.SetUnlockedSelf(false);
    upgrade.SetLevel(10);
    auto& modifier = scene.Add<UpgradeModifierController>("Modifier");
    modifier.SetUpgrade(&upgrade);
    modifier.SetUnlocksWithUpgrade(true);
    scene.Start();

    EXPECT_FALSE(modifier.Unlocked());
    EXPECT_FLOAT_EQ(modifier.Apply(10.0f), 10.0f);
    upgrade.SetUnlockedSelf(true);
    EXPECT_TRUE(modifier.Unlocked());
    EXPECT_FLOAT_EQ(modifier.Apply(10.0f), 20.0f);
}

}  // namespace
}  // namespace IdleFramework
