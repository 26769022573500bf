/*
 * Drives the level-up dialog of the default level through a refused purchase, a paid one and a
 * restart. The helpers read the running game's idle manager and find an upgrade's button by id;
 * the test fills the XP, opens the dialog and then sets the money to steer each outcome. Both
 * games share one data folder, so the second sees what the first saved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefaultLevelGame.h"
#include "engine/platform/TempFolder.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "player/PlayerUpgradeButton.h"
#include "ui/LevelUpPopup.h"

namespace crownfield {
namespace {

IdleFramework::IdleManager& Economy() {
    return *IdleFramework::IdleManager::Instance();
}

// Buttons without an upgrade are skipped before their id is read; null when no button carries the
// id.
PlayerUpgradeButton* ButtonFor(engine::World& world, const std::string& upgradeId) {
    for (PlayerUpgradeButton* button : world.FindObjectsOfType<PlayerUpgradeButton>(true))
        if (button->Upgrade() != nullptr && button->Upgrade()->Id() == upgradeId)
            return button;
    return nullptr;
}

// A level reached and its dialog open, as the level-up button would open it.
void OpenLevelUpDialog(testing::DefaultLevelGame& game) {
    // A whole level's XP leaves the level locked, waiting for the dialog, whatever XP was there
    // before.
    Economy().AddXp(Economy().CurrentLevelXp());
    ASSERT_TRUE(Economy().IsLevelLocked());
    LevelUpPopup::Instance()->Show(true);
    game.Step(2);
}

// The walking-speed upgrade of the level-up dialog: unaffordable, a press does nothing; paid, it costs
// its price, closes the dialog and raises the level once; the upgrade and the level survive a restart.
TEST(PlayerUpgradesOnTheDefaultLevel, APurchaseCostsItsPriceClosesTheDialogAndRaisesTheLevelOnce) {
    engine::TempFolder folder;
    GameHostOptions options;
    // Both games get the same folder, which is declared first and so outlives them.
    options.dataFolder = folder.Path();
    float moneyAfter = 0.0f;
    int levelAfter = 0;
    {
        testing::DefaultLevelGame game(options);
        OpenLevelUpDialog(game);
        PlayerUpgradeButton* walking = ButtonFor(game.World(), "walking_speed");
        ASSERT_NE(walking, nullptr);
        ASSERT_NE(ButtonFor(game.World(), "capture_speed"), nullptr);
        IdleFramework::UpgradeController& upgrade = *walking->Upgrade();
        const int level = Economy().CurrentLevel();
        IdleFramework::CurrencyController& money = *Economy().GetCurrency("money");
        const float saved = money.Amount();

        // One short of the price, the closest whole amount that must still be refused.
        money.SetAmount(upgrade.CurrentPrice() - 1.0f);
        game.Step();
        EXPECT_FALSE(walking->GetButton()->GetInteractable()) << "not pressable while it cannot be paid";
        // Execute is called directly, past the disabled button, so the purchase's own check on the
        // money is tested too.
        walking->Execute();
        EXPECT_EQ(upgrade.CurrentLevel(), 0);
        EXPECT_TRUE(LevelUpPopup::Instance()->IsShown()) << "nothing bought, nothing closed";

        money.SetAmount(saved);
        // Read before the press, since afterwards the upgrade is at level 1 and its price may
        // differ.
        const float price = upgrade.CurrentPrice();
        game.Step();
        walking->GetButton()->Press();
        game.StepSeconds(1.0f);
        EXPECT_EQ(upgrade.CurrentLevel(), 1);
        EXPECT_FALSE(LevelUpPopup::Instance()->IsShown());
        EXPECT_EQ(Economy().CurrentLevel(), level + 1);
        EXPECT_GE(money.Amount(), saved - price) << "the price paid, and the level's reward on top";
        moneyAfter = money.Amount();
        levelAfter = Economy().CurrentLevel();
    }
    // The first game has been destroyed by the end of its scope, so Economy() now reaches this
    // one's manager.
    testing::DefaultLevelGame restarted(options);
    EXPECT_EQ(ButtonFor(restarted.World(), "walking_speed")->Upgrade()->CurrentLevel(), 1);
    EXPECT_EQ(Economy().CurrentLevel(), levelAfter);
    EXPECT_FLOAT_EQ(Economy().GetCurrency("money")->Amount(), moneyAfter) << "nothing paid twice";
}

}  // namespace
}  // namespace crownfield
