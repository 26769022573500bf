/*
 * Checks the cheats panel: how an amount is parsed, how the panel opens and closes, and what its
 * actions do to kingdoms, currencies and interface objects. The parser is tested on its own, while
 * the other tests use a scene with two kingdoms, where the cheats setting is chosen before the
 * scene starts. Actions are called directly on the manager, except for opening, which goes through
 * the button, and their effects are read from the live objects.
 */
#include "game/devtools/CheatsManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "military/conquest/KingdomScene.h"

namespace crownfield {
namespace {

// The whole text has to be used up, so a leading or trailing space fails just as letters do. 1e3
// gives 1000, but 1e39 is refused because the largest float is about 3.4e38.
TEST(CheatsAmount, OnlyATextThatIsWhollyAFiniteNumberCounts) {
    struct Case {
        const char* text;
        std::optional<float> amount;
    };
    for (const Case& c :
         {Case{"250", 250.0f}, Case{"-3.5", -3.5f}, Case{"1e3", 1000.0f}, Case{"0.25", 0.25f},
          Case{"nan", std::nullopt}, Case{"inf", std::nullopt}, Case{"-Infinity", std::nullopt},
          Case{"1e39", std::nullopt}, Case{"", std::nullopt}, Case{"12abc", std::nullopt},
          Case{" 12", std::nullopt}, Case{"12 ", std::nullopt}, Case{"money", std::nullopt}}) {
        EXPECT_EQ(CheatsManager::ParseAmount(c.text), c.amount) << "'" << c.text << "'";
    }
}

// The barrack's battlefield with its kingdom and a second one (inactive, as a kingdom far away may be),
// and the cheats on an object of their own with a panel and an open button.
class CheatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject& farFlag = scene.Scene().Object("Far Flag");
        farFlag.AddComponent<UnlockableController>();
        far = &scene.AddKingdom("kingdom:far", "kingdom_north", farFlag.AddComponent<FlagController>());
        // A search limited to active objects would miss this kingdom, and the capture test relies
        // on it being found.
        far->GetObject().SetActive(false);
        engine::SceneObject& root = scene.Scene().Object("Cheats");
        cheats = &root.AddComponent<CheatsManager>();
        panel = &scene.Scene().Object("Panel", &root);
        cheats->SetCanvas(panel);
        // The button stands outside the manager's object, so destroying that object alone would
        // not take the button along.
        open = &scene.Scene().Object("Open Button").AddComponent<engine::ui::Button>();
        cheats->SetOpenButton(open);
        // The list holds the currency's data asset, while the money test reads the amount from the
        // live controller.
        cheats->currencies = {scene.Scene().economy.moneyData};
    }

    testing::Machine machine;
    testing::KingdomScene scene{machine};
    KingdomController* far = nullptr;
    CheatsManager* cheats = nullptr;
    engine::SceneObject* panel = nullptr;
    engine::ui::Button* open = nullptr;
};

TEST_F(CheatsTest, WithoutDeveloperToolsThePanelAndItsButtonAreGoneAfterTheFirstFrame) {
    scene.EnableCheats(false);
    const engine::Handle<CheatsManager> manager(*cheats);
    const engine::Handle<engine::ui::Button> button(*open);
    scene.Start();
    EXPECT_FALSE(manager.IsAlive());
    EXPECT_FALSE(button.IsAlive());
}

TEST_F(CheatsTest, StartsClosedAndTheOpenButtonShowsThePanel) {
    scene.EnableCheats(true);
    scene.Start();
    EXPECT_FALSE(cheats->active);
    EXPECT_FALSE(panel->IsActiveSelf());
    open->Press();
    EXPECT_TRUE(cheats->active);
    EXPECT_TRUE(panel->IsActiveSelf());
    cheats->Hide();
    EXPECT_FALSE(panel->IsActiveSelf());
}

TEST_F(CheatsTest, CaptureTakesTheFirstKingdomNotCapturedThenTheNextThenNothing) {
    scene.EnableCheats(true);
    scene.Start();
    cheats->CaptureNextKingdom();
    EXPECT_TRUE(scene.kingdom->Captured());
    EXPECT_FALSE(far->Captured());
    // The first kingdom is captured by now, so the search passes over it and reaches the far one.
    cheats->CaptureNextKingdom();
    EXPECT_TRUE(far->Captured()) << "inactive kingdoms count too";
    cheats->CaptureNextKingdom();
    scene.Step();
    EXPECT_FLOAT_EQ(scene.Kingdoms(), 2.0f) << "with all captured a press does nothing";
}

TEST_F(CheatsTest, UnlockNextKingdomOpensWhatItsFlagOpensWithoutCapturingIt) {
    scene.EnableCheats(true);
    auto& gate = scene.Scene().Object("Gate").AddComponent<UnlockableController>();
    scene.kingdom->AddUnlockWithFlag(gate);
    scene.Start();
    // The gate opens but the kingdom stays uncaptured, so it is still the first in line for
    // CaptureNextKingdom.
    cheats->UnlockNextKingdom();
    EXPECT_TRUE(gate.Unlocked());
    EXPECT_FALSE(scene.kingdom->Captured());
}

TEST_F(CheatsTest, AddMoneyAddsTheFieldToEachCurrencyOnlyWhenTheSumStaysFinite) {
    scene.EnableCheats(true);
    scene.Start();
    IdleFramework::CurrencyController& money = *scene.Scene().economy.money;
    const float before = money.Amount();
    cheats->moneyToAddText = "500";
    cheats->AddMoney();
    EXPECT_FLOAT_EQ(money.Amount(), before + 500.0f);
    // None of these texts passes ParseAmount, so the balance has to stay at the earlier sum.
    for (const char* text : {"nan", "inf", "1e39", "five"}) {
        cheats->moneyToAddText = text;
        cheats->AddMoney();
        EXPECT_FLOAT_EQ(money.Amount(), before + 500.0f) << text;
    }
    // 3e38 is a finite float by itself, but added to the largest float, about 3.4e38, it overflows
    // to infinity. Checking the typed number alone would therefore not be enough; the sum has to
    // be checked too.
    money.SetAmount(std::numeric_limits<float>::max());
    cheats->moneyToAddText = "3e38";
    cheats->AddMoney();
    EXPECT_EQ(money.Amount(), std::numeric_limits<float>::max()) << "a sum beyond a float adds nothing";
}

TEST_F(CheatsTest, InterfaceSwitchHidesAndShowsItsObjects) {
    scene.EnableCheats(true);
    engine::SceneObject& hud = scene.Scene().Object("HUD");
    cheats->AddToggleUiObject(hud);
    scene.Start();
    // The switch starts on, so the first call hides the object and the second brings it back.
    cheats->ToggleUI();
    EXPECT_FALSE(cheats->uiActive);
    EXPECT_FALSE(hud.IsActiveSelf());
    cheats->ToggleUI();
    EXPECT_TRUE(hud.IsActiveSelf());
}

}  // namespace
}  // namespace crownfield
