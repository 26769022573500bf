/*
 * Runs the default economy in a real engine and checks what passes from one run to the next
 * through the record in a data folder. A Session loads while it is constructed and saves while it
 * is destroyed, so a restart is two sessions over one ScopedDataFolder, the first in an inner
 * scope that ends before the second begins. Some tests write the record by hand instead, to feed
 * the load values that a normal run would not save. The folder has to be declared before each
 * session that uses it, because the save at the end of the session still needs it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EconomyScene.h"
#include "engine/core/ActiveWorld.h"
#include "engine/platform/LogCapture.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenEngine.h"
#include "idle/DefaultEconomy.h"
#include "idle/EconomySummary.h"
#include "support/FrameStepping.h"

namespace IdleFramework {
namespace {

using testing::kFrame;
using testing::kRecordFile;
using testing::ScopedDataFolder;

// One run of the game on the default economy: built, loaded from the data folder, and saved when it ends.
class Session {
public:
    // The order matters: the world is given the data folder before the economy is built, and the
    // listener is attached before the first frame, so a level-up raised by that frame would be
    // counted. When the constructor returns the saved values are in place, and the tests read them
    // without a further step. The listener captures this, so a Session must stay where it was
    // constructed.
    explicit Session(ScopedDataFolder& data) {
        data.Serve(engine_.GetWorld());
        economy = BuildDefaultEconomy(engine_.GetWorld());
        economy.manager->onLevelUp.AddListener([this] { ++levelUpsRaised; });
        engine_.Step(kFrame);
    }

    void Step(int frames) { support::StepFrames(engine_, frames); }
    engine::World& World() { return engine_.GetWorld(); }

    // Assigned in the constructor body, not in an initialiser: building it needs the world of
    // engine_, which is constructed after this member.
    DefaultEconomy economy;
    int levelUpsRaised = 0;

private:
    // Declared last and so destroyed first: while the engine shuts down, the counter that the
    // level-up listener writes to is still alive.
    engine::Engine engine_;
};

// The first upgrade costs 100, so 1234.5 becomes 1134.5 before the save. The test checks the text
// of the record first and then the loaded objects, which tells a fault in saving from one in
// loading.
TEST(SaveAndLoad, CurrenciesUpgradesLevelAndXpSurviveARestart) {
    ScopedDataFolder data;
    {
        // The inner scope ends this run, and with it writes the record, before the file is read
        // below.
        Session first(data);
        first.economy.money->SetAmount(1234.5f);
        ASSERT_TRUE(first.economy.speedUpgrade->Upgrade());
        first.economy.manager->AddXp(7.0f);
    }
    ASSERT_TRUE(data.Exists(kRecordFile));
    const std::string record = data.ReadFile(kRecordFile);
    // The keys are compared as text because existing records depend on them: after a rename, save
    // and load would still agree with each other but older files would lose their values.
    for (const char* key : {"\"money_amount\":1134.5", "\"game_speed_level\":1", "\"xp\":7.0", "\"level\":0",
                            "\"level_locked\":false"}) {
        EXPECT_NE(record.find(key), std::string::npos) << key << " in " << record;
    }

    Session second(data);
    const DefaultEconomy& economy = second.economy;
    EXPECT_FLOAT_EQ(economy.money->Amount(), 1134.5f);
    EXPECT_FLOAT_EQ(economy.moneyData->Amount(), 1134.5f) << "the loaded amount reaches the asset";
    EXPECT_EQ(economy.speedUpgrade->Level(), 1);
    EXPECT_EQ(economy.speedUpgradeData->CurrentLevel(), 1);
    // The next price and the speed multiplier show that the loaded level is put to use and not
    // merely stored: level 1 gives a price of 150 after the 100 already paid, and a speed of 1.2.
    EXPECT_FLOAT_EQ(economy.speedUpgrade->CurrentPrice(), 150.0f);
    EXPECT_FLOAT_EQ(economy.manager->GetCurrentSpeedMultiplier(), 1.2f);
    EXPECT_EQ(economy.manager->CurrentLevel(), 0);
    EXPECT_FLOAT_EQ(economy.manager->CurrentXp(), 7.0f);
    EXPECT_EQ(second.levelUpsRaised, 0);
}

// The text is written from a background thread, so this looks at what the auto-save collected, and
// gives that thread real time to end the save before (one every two seconds of game time).
TEST(SaveAndLoad, TheAutoSaveCollectsAChange) {
    // The checks read the data held in memory and not the file, so they do not depend on when the
    // background thread finishes writing.
    ScopedDataFolder data;
    Session session(data);
    crownfield::SaveImplementation& save = *session.economy.saveManager;
    session.economy.money->SetAmount(42.0f);
    ASSERT_TRUE(save.IsDirty());

    // The limit of 600 frames turns an auto-save that never comes into a failed expectation
    // instead of an endless loop.
    for (int frame = 0; frame < 600 && save.IsDirty(); ++frame) {
        // Stepping advances game time only, and many frames can pass in very little real time. The
        // pause gives the writing thread a chance to finish, and is skipped when no save is
        // running.
        if (save.IsSaving())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        session.Step(1);
    }

    EXPECT_FALSE(save.IsDirty());
    // The pointer is null when the entity has no entry, so the assertion must come before it is
    // used. The fallback of 0 differs from the expected 42, so a missing key fails as well.
    const crownfield::SavedEntityData* entry = save.SavedData().entities.Find(DefaultEconomy::MONEY_SAVE_ID);
    ASSERT_NE(entry, nullptr);
    EXPECT_FLOAT_EQ(entry->GetValue("money_amount", 0.0f), 42.0f);
}

// A level reached but not confirmed before quitting is still waiting after the restart, without
// onLevelUp raised again: its listeners would take the restored lock for a new level.
TEST(SaveAndLoad, ALevelWaitingForConfirmationSurvivesARestart) {
    ScopedDataFolder data;
    {
        Session first(data);
        // Exactly the XP of the first level is enough to lock it, and nothing is left over, which
        // is why the restored XP is 0. LevelUp is not called here, so the level is saved as 0
        // together with the lock.
        first.economy.manager->AddXp(DefaultEconomy::LEVEL_XP_BASE);
        ASSERT_TRUE(first.economy.manager->IsLevelLocked());
    }

    Session second(data);
    IdleManager& manager = *second.economy.manager;
    EXPECT_TRUE(manager.IsLevelLocked());
    EXPECT_EQ(second.levelUpsRaised, 0);
    EXPECT_EQ(manager.CurrentLevel(), 0);
    EXPECT_FLOAT_EQ(manager.CurrentXp(), 0.0f);
    manager.AddXp(5.0f);
    EXPECT_FLOAT_EQ(manager.CurrentXp(), 0.0f) << "still locked: no XP";

    // Confirming works on the restored lock as on a fresh one: the level goes from 0 to 1, and the
    // XP needed grows by one increase.
    manager.LevelUp();
    EXPECT_EQ(manager.CurrentLevel(), 1);
    EXPECT_FLOAT_EQ(manager.CurrentLevelXp(),
                    DefaultEconomy::LEVEL_XP_BASE + DefaultEconomy::LEVEL_XP_INCREASE);
}

// The record has no "level_locked" key. A missing key must read as unlocked, or players with such
// a record would be stuck waiting for a confirmation.
TEST(SaveAndLoad, ARecordFromBeforeTheLockWasSavedLoadsUnlocked) {
    ScopedDataFolder data;
    data.WriteFile(kRecordFile, std::string(R"({"entities":{")") + DefaultEconomy::MANAGER_SAVE_ID +
                                    R"(":{"data":{"xp":3.0,"level":2}}}})");
    Session session(data);
    EXPECT_FALSE(session.economy.manager->IsLevelLocked());
    EXPECT_EQ(session.economy.manager->CurrentLevel(), 2);
    EXPECT_FLOAT_EQ(session.economy.manager->CurrentXp(), 3.0f);
    EXPECT_EQ(session.levelUpsRaised, 0);
}

// Saved values outside what the game can hold are clamped with a log line, and the record as it was is
// kept aside before the next save overwrites it. The summary shows the clamped level without overflow.
TEST(SaveAndLoad, SavedValuesOutsideTheirRangeAreClampedWithALogLine) {
    // The three data strings are the inside of each entity's "data" object. An empty one leaves
    // the entity in the record without values, so its fields are expected at 0. The remaining
    // fields are what the game should hold after loading.
    struct Case {
        const char* name;
        std::string managerData;
        std::string moneyData;
        std::string speedData;
        int level;
        float xp;
        float money;
        int speedLevel;
    };
    // Endless money is clamped to the largest finite float. JSON has no literal for infinity or
    // NaN, so the cases write them as quoted strings.
    const float largest = std::numeric_limits<float>::max();
    const std::vector<Case> cases = {
        {"largest int level", R"("level":2147483647,"xp":1.0)", "", "", IdleManager::MAX_SAVED_LEVEL, 1.0f,
         0.0f, 0},
        {"negative level and xp", R"("level":-5,"xp":-3.0)", "", "", 0, 0.0f, 0.0f, 0},
        {"xp not a number", R"("level":1,"xp":"NaN")", "", "", 1, 0.0f, 0.0f, 0},
        {"negative money", "", R"("money_amount":-50.0)", "", 0, 0.0f, 0.0f, 0},
        {"endless money", "", R"("money_amount":"Infinity")", "", 0, 0.0f, largest, 0},
        {"negative upgrade level", "", "", R"("game_speed_level":-2)", 0, 0.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case keeps the count of set-aside files at one.
        ScopedDataFolder data;
        const std::string record =
            std::string(R"({"entities":{")") + DefaultEconomy::MANAGER_SAVE_ID + R"(":{"data":{)" +
            c.managerData + R"(}},")" + DefaultEconomy::MONEY_SAVE_ID + R"(":{"data":{)" + c.moneyData +
            R"(}},")" + DefaultEconomy::SPEED_UPGRADE_SAVE_ID + R"(":{"data":{)" + c.speedData + "}}}}";
        data.WriteFile(kRecordFile, record);
        // Must exist before the session, since the warnings are logged during the load in its
        // constructor.
        engine::LogCapture log;
        Session session(data);
        EXPECT_EQ(session.economy.manager->CurrentLevel(), c.level);
        EXPECT_FLOAT_EQ(session.economy.manager->CurrentXp(), c.xp);
        EXPECT_FLOAT_EQ(session.economy.money->Amount(), c.money);
        EXPECT_EQ(session.economy.speedUpgrade->Level(), c.speedLevel);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[SavedEntityData] the value of"));
        // One copy per load, not per value: the case with both a negative level and negative XP
        // also expects a single file, identical to the record as written.
        const std::vector<std::string> kept = data.FilesStartingWith("save_data.json.damaged-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(data.ReadFile(kept[0]), record);
        const std::vector<std::string> summary = EconomySummaryLines(session.World());
        ASSERT_FALSE(summary.empty());
        // The summary counts levels from 1, so level 0 reads "level: 1". For the largest case the
        // sum must still fit an int, which the clamp to MAX_SAVED_LEVEL makes possible.
        EXPECT_EQ(summary[0], "level: " + std::to_string(c.level + 1));
    }
}

// A currency whose object becomes active only after the load (a late template copy, say) receives the
// saved state of its entity at creation, and its asset shows what it holds.
TEST(SaveAndLoad, ACurrencyCreatedAfterTheLoadTakesItsSavedAmount) {
    struct Case {
        const char* saved;
        float expected;
    };
    // The second case has an entity without a wood amount, which must give 0 and not the internal
    // mark for an amount not yet set.
    for (const Case& c : {Case{R"("wood_amount":9.0)", 9.0f}, Case{"", 0.0f}}) {
        SCOPED_TRACE(c.saved);
        testing::EconomyScene scene;
        scene.Data().WriteFile(kRecordFile,
                               std::string(R"({"entities":{"vault":{"data":{)") + c.saved + "}}}}");
        engine::SceneObject& vault = scene.Object("Vault");
        vault.AddComponent<crownfield::SavedEntityImplementation>().SetId("vault");
        // The load happens here, before the currency exists, so the amount can reach it only
        // through the entity of its parent.
        scene.Start();

        engine::SceneObject& object = scene.Object("Wood", &vault);
        // Inactive while it is being set up: the prefix, which leads to the key "wood_amount", and
        // the asset must be in place before activation hands over the saved state.
        object.SetActive(false);
        auto& wood = object.AddComponent<CurrencyController>();
        wood.SetPrefix("wood");
        auto woodData = std::make_shared<CurrencyData>("wood", "Wood", "");
        wood.SetCurrencyData(woodData);
        std::vector<float> shown;
        woodData->onInvalidate.AddListener([&] { shown.push_back(woodData->Amount()); });
        object.SetActive(true);

        EXPECT_FLOAT_EQ(wood.Amount(), c.expected);
        EXPECT_FLOAT_EQ(woodData->Amount(), c.expected);
        // Each announced amount is checked, not just the last, because a listener would show a
        // wrong value even if it were corrected a moment later.
        for (float amount : shown)
            EXPECT_FLOAT_EQ(amount, c.expected) << "the interface never sees the unset mark";
    }
}

TEST(DefaultEconomy, MoneyLevelCurveRewardAndSpeedUpgradeWorkTogether) {
    ScopedDataFolder data;
    Session session(data);
    const DefaultEconomy& economy = session.economy;
    IdleManager& manager = *economy.manager;

    EXPECT_EQ(IdleManager::Instance(), &manager);
    EXPECT_EQ(manager.MainCurrency(), economy.money);
    EXPECT_EQ(manager.MainCurrency()->Id(), "money");
    EXPECT_FLOAT_EQ(manager.CurrentLevelXp(), DefaultEconomy::LEVEL_XP_BASE);
    EXPECT_FLOAT_EQ(manager.CurrentLevelReward(), DefaultEconomy::LEVEL_REWARD_BASE);
    EXPECT_FLOAT_EQ(manager.CurrentSpeed(), 1.0f);

    // The reward is paid before LevelUp on purpose. It belongs to the level just completed, and
    // after LevelUp the current reward has already grown by one factor.
    manager.AddXp(DefaultEconomy::LEVEL_XP_BASE);
    manager.AddLevelUpReward();
    manager.LevelUp();
    EXPECT_FLOAT_EQ(manager.CurrentMoney(), DefaultEconomy::LEVEL_REWARD_BASE);
    EXPECT_FLOAT_EQ(manager.CurrentLevelReward(),
                    DefaultEconomy::LEVEL_REWARD_BASE * DefaultEconomy::LEVEL_REWARD_GROWTH);

    // Replaces the reward with enough money for all the levels, so the loop tests the cap and not
    // the balance.
    economy.money->SetAmount(10000.0f);
    for (int i = 0; i < DefaultEconomy::SPEED_UPGRADE_MAX_LEVEL; ++i)
        ASSERT_TRUE(economy.speedUpgrade->Upgrade());
    EXPECT_FALSE(economy.speedUpgrade->CanUpgrade());
    // The time scales are read after one more frame. At the maximum level, tweens and game time
    // must both run at 2, or animations would drift away from the simulation.
    session.Step(1);
    EXPECT_FLOAT_EQ(engine::ActiveWorld::Find<engine::TweenEngine>()->TimeScale(), 2.0f);
    EXPECT_FLOAT_EQ(engine::Time::GameTimeScale(), 2.0f);
}

}  // namespace
}  // namespace IdleFramework
