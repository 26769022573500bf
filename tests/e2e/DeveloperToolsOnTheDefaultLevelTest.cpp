#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "DefaultLevelGame.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/TempFolder.h"
#include "game/GameSettings.h"
#include "game/HapticsManager.h"
#include "game/LoadingManager.h"
#include "game/devtools/CheatsManager.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "save/SaveImplementation.h"
#include "ui/onboarding/OnboardingManager.h"

namespace crownfield {
namespace {

// The developer tools are the process's once a host turns them on: each test hands them back.
class DeveloperToolsOnTheDefaultLevel : public ::testing::Test {
protected:
    void TearDown() override { GameSettings::SetInstance(nullptr); }

    static GameHostOptions WithDeveloperTools(const engine::TempFolder& folder) {
        GameHostOptions options;
        options.dataFolder = folder.Path();
        options.developerTools = true;
        return options;
    }
    static int Task(engine::World& world) {
        const OnboardingManager* tutorial = world.FindObjectOfType<OnboardingManager>();
        return tutorial != nullptr ? tutorial->ActionIndex() : -1;
    }
    static float Money() { return IdleFramework::IdleManager::Instance()->GetCurrency("money")->Amount(); }
    bool RecordFileExists(const char* name) const { return std::filesystem::exists(folder.Path() / name); }

    engine::TempFolder folder;
};

// Money added and saved twice (a record and its backup generation), haptics switched off, the tutorial a
// task on, a save still being converted: the reset leaves no file and no key behind, the game loads again
// from the loading scene with the starting money at the first task, and the next start finds nothing of
// the old game either, haptics on.
TEST_F(DeveloperToolsOnTheDefaultLevel, AResetStartsOverWithNothingOfTheOldGameLeft) {
    auto game = std::make_unique<testing::DefaultLevelGame>(WithDeveloperTools(folder));
    game->Step(2);
    CheatsManager* cheats = game->World().FindObjectOfType<CheatsManager>();
    ASSERT_NE(cheats, nullptr) << "the developer tools are on";
    SaveImplementation* save = game->World().FindObjectOfType<SaveImplementation>();
    ASSERT_NE(save, nullptr);
    const float starting = Money();
    cheats->moneyToAddText = "1000";
    cheats->AddMoney();
    save->SaveNow();
    cheats->AddMoney();
    save->SaveNow();
    HapticsManager::Instance()->SetHapticsEnabled(false);
    game->World().FindObjectOfType<OnboardingManager>()->NextAction();
    ASSERT_EQ(Task(game->World()), 1);
    ASSERT_TRUE(RecordFileExists("save_data.json"));
    ASSERT_TRUE(RecordFileExists("save_data.backup.json"));
    cheats->AddMoney();
    save->SaveData();  // converting on its thread, its store queued for a later frame

    cheats->ResetGame();
    EXPECT_FALSE(RecordFileExists("save_data.json"));
    EXPECT_FALSE(RecordFileExists("save_data.backup.json"));
    EXPECT_FALSE(game->Host().Settings().HasKey(HapticsManager::HAPTICS_ENABLED_KEY));
    game->StepSeconds(5.0f);
    ASSERT_TRUE(LoadingManager::IsDone(game->World()));
    EXPECT_FLOAT_EQ(Money(), starting) << "the first launch's money again";
    EXPECT_EQ(Task(game->World()), 0) << "the tutorial from its first task";

    game.reset();  // quits, saving the new game
    testing::DefaultLevelGame restarted(WithDeveloperTools(folder));
    EXPECT_FLOAT_EQ(Money(), starting);
    EXPECT_EQ(Task(restarted.World()), 0);
    EXPECT_TRUE(HapticsManager::Instance()->HapticsEnabled()) << "the next start has haptics on";
}

}  // namespace
}  // namespace crownfield
