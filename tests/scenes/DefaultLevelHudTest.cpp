/*
 * Plays the default level from the loading scene on and checks the heads-up display against the
 * state of the game. A DefaultGame loads and registers the level, steps until loading is done and
 * then picks up the managers. The tests press buttons, let game time pass in fixed frames and read
 * the texts back. The restart test runs two games one after the other on the same data folder,
 * which is the link that carries the saved progress over.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/LoadingManager.h"
#include "idle/EconomyScene.h"
#include "idle/IdleManager.h"
#include "idle/InterfaceManager.h"
#include "scenes/DefaultLevel.h"
#include "scenes/GameScenes.h"
#include "ui/LevelUpPopup.h"
#include "ui/SettingsPopup.h"

namespace crownfield {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One start of the game on the default level, through the loading scene, in the test's data folder.
class DefaultGame {
public:
    explicit DefaultGame(IdleFramework::testing::ScopedDataFolder& data) {
        // Served before any scene loads, so that the game reads and writes its saves in the test's
        // folder from its first frame.
        data.Serve(engine.GetWorld());
        LevelLoadResult loaded = LoadDefaultLevel();
        // GoogleTest's fatal assertions cannot be used in a constructor, so a failure is recorded
        // here and the start goes on.
        EXPECT_TRUE(loaded.Succeeded()) << loaded.ErrorText();
        RegisterGameScenes(engine.GetWorld(), loaded.level);
        engine.GetWorld().Scenes().LoadScene(kLoadingSceneIndex);
        engine.Step(kFrame);
        // The limit of 300 frames, five seconds of game time, turns a load that never finishes
        // into a failed check instead of an endless test.
        for (int frame = 0; frame < 300 && !LoadingManager::IsDone(); ++frame)
            engine.Step(kFrame);
        EXPECT_TRUE(LoadingManager::IsDone());
        // Fetched only now, because the managers are looked up as the finished load left them.
        idle = IdleFramework::IdleManager::Instance();
        hud = GameManager::Instance() != nullptr ? GameManager::Instance()->InterfaceManager() : nullptr;
    }
    void Seconds(float seconds) {
        // Rounds to the nearest number of frames: 0.7 seconds is 42 frames, and without the 0.5 a
        // quotient just below 42 would be cut to 41.
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame + 0.5f); ++frame)
            engine.Step(kFrame);
    }
    // The heads-up's elements sit in its screen, the state the level's canvas states show and hide.
    std::string TextOf(const char* path) const {
        engine::SceneObject* object = hud->GetObject().FindChild("Heads-up Screen/" + std::string(path));
        // A missing object gives a text that matches no expected value, so the comparison fails
        // with a readable message.
        return object != nullptr ? object->GetComponent<engine::ui::Text>()->GetText() : "<missing>";
    }
    void CloseLevelUpDialog() {
        // The popup gets 0.7 seconds to open before its close button is pressed, and as long again
        // to close. By the end the level is confirmed and its reward paid.
        hud->GetLevelUpButton()->Press();
        Seconds(0.7f);
        LevelUpPopup::Instance()->GetCloseButton()->Press();
        Seconds(0.7f);
    }

    // Owns the world that the two pointers below lead into, so they are valid only as long as this
    // object lives.
    engine::Engine engine;
    IdleFramework::IdleManager* idle = nullptr;
    IdleFramework::InterfaceManager* hud = nullptr;
};

TEST(DefaultLevelHeadsUp, ShowsTheStartingMoneyAndTheFirstLevel) {
    IdleFramework::testing::ScopedDataFolder data;
    DefaultGame game(data);
    ASSERT_NE(game.hud, nullptr);
    EXPECT_EQ(game.TextOf("Currency (money)/Amount"), "250");
    EXPECT_EQ(game.TextOf("Level/Badge/Number"), "1");
    EXPECT_EQ(game.TextOf("Level/Xp"), "0/10");
    EXPECT_FALSE(game.hud->GetLevelUpButton()->GetObject().IsActiveSelf());

    game.hud->GetSettingsButton()->Press();
    game.Seconds(0.7f);
    ASSERT_NE(SettingsPopup::Instance(), nullptr);
    EXPECT_FLOAT_EQ(SettingsPopup::Instance()->GetOverlay()->GetAlpha(), 1.0f);
}

// The level reward is paid when the player confirms the level; a lock restored by a load is confirmed,
// and paid, once.
TEST(DefaultLevelHeadsUp, ALevelUpPaysItsRewardOnceEvenAcrossARestart) {
    IdleFramework::testing::ScopedDataFolder data;
    float moneyBefore = 0.0f;
    {
        // The block ends the first game before the second one starts, so the second can know the
        // lock and the money only from the saved data.
        DefaultGame first(data);
        // The first level needs 10 experience points, as the "0/10" in the test above shows, so
        // this fills it exactly and locks it.
        first.idle->AddXp(10.0f);
        ASSERT_TRUE(first.idle->IsLevelLocked());
        EXPECT_TRUE(first.hud->GetLevelUpButton()->GetObject().IsActiveSelf());
        moneyBefore = first.idle->CurrentMoney();
    }
    DefaultGame second(data);
    ASSERT_TRUE(second.idle->IsLevelLocked());
    EXPECT_TRUE(second.hud->GetLevelUpButton()->GetObject().IsActiveSelf()) << "the button is back";
    EXPECT_FLOAT_EQ(second.idle->CurrentMoney(), moneyBefore) << "restoring the lock pays nothing";
    // Read before the dialog, while the level it belongs to is still the current one.
    const float reward = second.idle->CurrentLevelReward();
    // With a reward of zero the money check below would pass even if nothing were paid.
    ASSERT_GT(reward, 0.0f);

    second.CloseLevelUpDialog();
    // The manager counts levels from 0 and the badge from 1, so level 1 here is shown as "2".
    EXPECT_EQ(second.idle->CurrentLevel(), 1);
    EXPECT_FLOAT_EQ(second.idle->CurrentMoney(), moneyBefore + reward);
    EXPECT_EQ(second.TextOf("Level/Badge/Number"), "2");
    EXPECT_FALSE(second.hud->GetLevelUpButton()->GetObject().IsActiveSelf());
}

}  // namespace
}  // namespace crownfield
