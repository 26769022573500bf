/*
 * Wires an economy scene to a complete canvas in code and checks what the display then shows and
 * does. Tests change the model through the manager or a currency controller, or press buttons, and
 * read labels, fill amounts and active flags back. A level-up runs in a circle: XP locks the
 * level, the button opens the dialog, and closing the dialog raises the manager's level. Icon and
 * fade checks depend on elapsed time, so the length of their waits matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjectFactory.h"
#include "engine/ui/UiSystem.h"
#include "idle/EconomyScene.h"
#include "idle/FormatCoins.h"
#include "idle/InterfaceManager.h"
#include "idle/LevelModifierController.h"
#include "idle/ProductController.h"
#include "idle/UICurrencyController.h"
#include "support/FrameStepping.h"
#include "ui/HeadsUpDialogs.h"
#include "ui/LevelUpPopup.h"
#include "ui/SettingsPopup.h"

namespace IdleFramework {
namespace {

using testing::EconomyScene;

// The economy of a scene with its heads-up display: money and wood in the bar, the level display, the
// level-up button and dialog, the settings button and dialog, and a flying icon template. The level's
// binding of onLevelUp to the level-up button is made here as the level makes it.
class HeadsUp : public ::testing::Test {
protected:
    void SetUp() override {
        auto& curve = scene.Add<LevelModifierController>("LevelCurve");
        curve.SetBaseModifier(10.0f);
        curve.SetModifierIncrease(5.0f);
        scene.manager->SetLevelModifier(&curve);
        woodData = std::make_shared<CurrencyData>("wood", "Wood", "icon_wood");
        wood = &scene.AddCurrency(woodData, 0.0f, "wood");

        engine::SceneObject& canvasObject = Ui("HUD", nullptr);
        canvas = &canvasObject.AddComponent<engine::ui::Canvas>();
        hud = &canvasObject.AddComponent<InterfaceManager>();
        hud->SetMainCanvas(canvas);
        hud->SetDialogOpener(std::make_shared<crownfield::HeadsUpDialogs>());
        moneyElement = &CurrencyElement(scene.moneyData);
        woodElement = &CurrencyElement(woodData);
        hud->SetMoney(moneyElement);
        hud->AddCurrency(*woodElement);

        engine::SceneObject& levelInfo = Ui("Level", &canvasObject);
        hud->SetLevelInfo(&levelInfo);
        levelText = &Ui("Number", &levelInfo).AddComponent<engine::ui::Text>();
        levelFill = &Ui("Fill", &levelInfo).AddComponent<engine::ui::Image>();
        xpText = &Ui("Xp", &levelInfo).AddComponent<engine::ui::Text>();
        hud->SetLevelText(levelText);
        hud->SetLevelProgress(levelFill);
        hud->SetLevelProgressText(xpText);
        levelUpButton = &Button("Level Up", canvasObject);
        hud->SetLevelUpButton(levelUpButton);
        settingsButton = &Button("Settings", canvasObject);
        hud->SetSettingsButton(settingsButton);
        particle = &Ui("Icon", &canvasObject);
        particle->AddComponent<engine::ui::Image>();
        // The template stays inactive and carries the same name as the icons flown from it, so
        // FlyingIcons has to tell it apart by address.
        particle->SetActive(false);
        hud->SetCurrencyParticleTemplate(particle);

        levelUp = &Dialog<crownfield::LevelUpPopup>("Level Up Dialog", canvasObject, levelUpClose);
        settings = &Dialog<crownfield::SettingsPopup>("Settings Dialog", canvasObject, settingsClose);
        // AddXp reaches the button through this listener: a full bar raises onLevelUp, which shows
        // the button at once, before a frame is stepped.
        scene.manager->onLevelUp.AddListener([this] { hud->ToggleLevelUpButton(true); });
        levelUp->onLevelConfirmed.AddListener([this] { ++confirmations; });
        hud->onParticleAnimation.AddListener([this] { ++iconsFlown; });

        engine::SceneObject& camera = scene.Object("Camera");
        camera.AddComponent<engine::render::Camera>();
        camera.GetTransform().SetPosition({0.0f, 5.0f, -8.0f});
        mine = &scene.Object("Mine");
        // Started last, so that the references, listeners, camera and world object above are in
        // place when the scene starts.
        scene.Start();
    }

    engine::SceneObject& Ui(const std::string& name, engine::SceneObject* parent) {
        return engine::ui::CreateUiObject(scene.World(), name, parent != nullptr ? parent : &scene.Root());
    }
    engine::ui::Button& Button(const std::string& name, engine::SceneObject& parent) {
        engine::SceneObject& object = Ui(name, &parent);
        object.AddComponent<engine::ui::Image>();
        return object.AddComponent<engine::ui::Button>();
    }
    UICurrencyController& CurrencyElement(std::shared_ptr<CurrencyData> data) {
        engine::SceneObject& object = Ui("Currency (" + data->Id() + ")", &canvas->GetObject());
        auto& element = object.AddComponent<UICurrencyController>();
        element.SetCurrency(std::move(data));
        element.SetIcon(&Ui("Icon", &object).AddComponent<engine::ui::Image>());
        element.SetLabel(&Ui("Amount", &object).AddComponent<engine::ui::Text>());
        return element;
    }
    // Builds the dialog with its overlay on the same object and a close button below it. The
    // button comes back through the reference parameter, so a test can press it later.
    template <class Popup>
    Popup& Dialog(const std::string& name, engine::SceneObject& parent, engine::ui::Button*& close) {
        engine::SceneObject& object = Ui(name, &parent);
        auto& popup = object.AddComponent<Popup>();
        popup.SetOverlay(&object.AddComponent<engine::ui::CanvasGroup>());
        close = &Button("Close", object);
        popup.SetCloseButton(close);
        return popup;
    }
    void Seconds(float seconds) { scene.Step(support::FramesIn(seconds)); }
    // Looks at the canvas's direct children only. The currency elements also have children named
    // "Icon", but these sit one level deeper and are not counted.
    size_t FlyingIcons() const {
        size_t count = 0;
        for (const engine::SceneObject* child : canvas->GetObject().GetChildren())
            count += child->GetName() == "Icon" && child != particle ? 1 : 0;
        return count;
    }

    EconomyScene scene;
    // Declared after scene because it is built from the scene's world. Members are destroyed in
    // reverse order, so it also goes before that world does.
    engine::ui::UiSystem ui{scene.World()};
    std::shared_ptr<CurrencyData> woodData;
    CurrencyController* wood = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    InterfaceManager* hud = nullptr;
    UICurrencyController* moneyElement = nullptr;
    UICurrencyController* woodElement = nullptr;
    engine::ui::Text* levelText = nullptr;
    engine::ui::Image* levelFill = nullptr;
    engine::ui::Text* xpText = nullptr;
    engine::ui::Button* levelUpButton = nullptr;
    engine::ui::Button* settingsButton = nullptr;
    engine::SceneObject* particle = nullptr;
    crownfield::LevelUpPopup* levelUp = nullptr;
    engine::ui::Button* levelUpClose = nullptr;
    crownfield::SettingsPopup* settings = nullptr;
    engine::ui::Button* settingsClose = nullptr;
    engine::SceneObject* mine = nullptr;
    int confirmations = 0;
    int iconsFlown = 0;
};

TEST_F(HeadsUp, TheLevelDisplayShowsTheLevelFromOneAndTheXpTowardsTheNext) {
    // The curve's base of 10 is what the first level needs, so 3 XP give a fill of 3 / 10 = 0.3.
    // The display counts from one: the text reads 1 while the manager's CurrentLevel is still 0.
    scene.manager->AddXp(3.0f);
    scene.Step();
    EXPECT_EQ(levelText->GetText(), "1");
    EXPECT_FLOAT_EQ(levelFill->GetFillAmount(), 0.3f);
    EXPECT_EQ(xpText->GetText(), "3/10");
    EXPECT_TRUE(hud->GetObject().FindChild("Level")->IsActiveSelf());
    EXPECT_FALSE(levelUpButton->GetObject().IsActiveSelf());
}

TEST_F(HeadsUp, CurrenciesOtherThanMoneyShowOnlyWhileTheyHoldSomething) {
    scene.Step();
    EXPECT_FALSE(woodElement->GetObject().IsActiveSelf());
    EXPECT_TRUE(moneyElement->GetObject().IsActiveSelf()) << "money shows even at 0";
    wood->SetAmount(1500.0f);
    scene.Step();
    EXPECT_TRUE(woodElement->GetObject().IsActiveSelf());
    EXPECT_EQ(woodElement->GetLabel()->GetText(), FormatCoins(1500.0f));
    wood->SetAmount(0.0f);
    scene.Step();
    EXPECT_FALSE(woodElement->GetObject().IsActiveSelf());
}

TEST_F(HeadsUp, ALevelUpGoesThroughTheButtonAndTheDialog) {
    // Exactly the 10 XP the level needs. The level does not rise yet: it stays locked, and the
    // button takes the place of the level display until the dialog is closed.
    scene.manager->AddXp(10.0f);
    ASSERT_TRUE(scene.manager->IsLevelLocked());
    EXPECT_TRUE(levelUpButton->GetObject().IsActiveSelf());
    EXPECT_FALSE(hud->GetObject().FindChild("Level")->IsActiveSelf());

    levelUpButton->Press();
    EXPECT_TRUE(levelUp->IsShown());
    Seconds(0.7f);
    levelUpClose->Press();
    EXPECT_EQ(scene.manager->CurrentLevel(), 1) << "raised when the dialog starts to close";
    EXPECT_EQ(confirmations, 1);
    EXPECT_FALSE(levelUpButton->GetObject().IsActiveSelf());
    EXPECT_TRUE(hud->GetObject().FindChild("Level")->IsActiveSelf());

    // A second press during the fade-out must not raise the level or confirm again; 0.7 seconds
    // later the dialog is hidden and the counts are unchanged.
    levelUpClose->Press();
    Seconds(0.7f);
    EXPECT_EQ(scene.manager->CurrentLevel(), 1) << "once";
    EXPECT_EQ(confirmations, 1);
    EXPECT_FALSE(levelUp->IsShown());
}

TEST_F(HeadsUp, ClosingTheLevelUpDialogWithoutALockChangesNoLevel) {
    // Opened directly instead of through the button, so no level is locked and closing has nothing
    // to confirm.
    levelUp->Show();
    Seconds(0.7f);
    levelUp->Hide();
    Seconds(0.7f);
    EXPECT_EQ(scene.manager->CurrentLevel(), 0);
    EXPECT_EQ(confirmations, 0);
    EXPECT_FALSE(levelUpButton->GetObject().IsActiveSelf());
}

TEST_F(HeadsUp, TheSettingsButtonOpensTheSettingsDialog) {
    settingsButton->Press();
    EXPECT_TRUE(settings->IsShown());
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(settings->GetOverlay()->GetAlpha(), 1.0f);
}

TEST_F(HeadsUp, FlyingIconsAreLimitedPerCurrencyAndDirection) {
    Seconds(0.2f);
    // Five requests launch three icons: the repeated gain is refused by the clock of money gains,
    // the gain of 0 is dropped, and the spend and the wood gain each have their own clock.
    // onParticleAnimation fires for the launched ones only, hence 3.
    hud->AnimateParticleGain(*scene.money, 5.0f, *mine);
    hud->AnimateParticleGain(*scene.money, 5.0f, *mine);
    EXPECT_EQ(FlyingIcons(), 1u) << "the second came too soon";
    hud->AnimateParticleSpend(*scene.money, 5.0f, *mine);
    EXPECT_EQ(FlyingIcons(), 2u) << "a spend has its own clock";
    hud->AnimateParticleGain(*scene.money, 0.0f, *mine);
    hud->AnimateParticleGain(*wood, 5.0f, *mine);
    EXPECT_EQ(FlyingIcons(), 3u) << "nothing for 0; wood has its own clock";
    EXPECT_EQ(iconsFlown, 3);

    // After 0.15 seconds a money gain is allowed again. Counted from the first launch, the check
    // at 0.70 finds the first three icons gone and the fourth, only 0.55 old, still in flight; at
    // 0.90 that one is 0.75 old and gone too.
    Seconds(0.15f);
    hud->AnimateParticleGain(*scene.money, 5.0f, *mine);
    EXPECT_EQ(FlyingIcons(), 4u);
    Seconds(0.55f);
    EXPECT_EQ(FlyingIcons(), 1u) << "each icon goes when its flight ends";
    Seconds(0.2f);
    EXPECT_EQ(FlyingIcons(), 0u);
}

TEST_F(HeadsUp, AtFastForwardTheIconsHurryButTheirLimitStillCountsTheFrameClock) {
    scene.manager->SetFastForward(true);
    Seconds(0.2f);
    hud->AnimateParticleGain(*scene.money, 5.0f, *mine);
    Seconds(0.05f);  // half a second of game time
    // Only 0.05 seconds have passed on the frame clock. A limit that counted the 0.5 seconds of
    // game time would let this gain through, since 0.15 seconds are enough at normal speed.
    hud->AnimateParticleGain(*scene.money, 5.0f, *mine);
    EXPECT_EQ(iconsFlown, 1) << "the second came too soon on the frame clock";
    Seconds(0.1f);
    EXPECT_EQ(FlyingIcons(), 0u) << "the flight follows the game speed";
}

TEST_F(HeadsUp, AnIconFliesFromTheWorldToItsElement) {
    Seconds(0.2f);
    hud->AnimateParticleGain(*scene.money, 5.0f, *mine);
    engine::SceneObject* icon = canvas->GetObject().GetChildren().back();
    ASSERT_EQ(icon->GetName(), "Icon");
    // The raw pointer dangles once the flight has ended and its icon is destroyed. The handle
    // tells whether the object still lives, and the assertion stops the test before a component is
    // read from a dead one.
    const engine::Handle<engine::SceneObject> flying(icon);
    // Close to the end of the flight but before it, so the icon is still there and nearly at the
    // money element.
    Seconds(0.63f);
    ASSERT_TRUE(flying.IsAlive());
    const auto* rect = icon->GetComponent<engine::ui::RectTransform>();
    const engine::Vector2 at = rect->LocalPointToScreenPoint({0, 0});
    const engine::Vector2 element =
        moneyElement->GetObject().GetComponent<engine::ui::RectTransform>()->LocalPointToScreenPoint({0, 0});
    EXPECT_LT(engine::Vector2::Distance(at, element), 5.0f);
}

TEST_F(HeadsUp, AnAmountChangePunchesTheLabelAndACutPunchLetsItPunchAgain) {
    engine::Transform& label = moneyElement->GetLabel()->GetTransform();
    scene.money->SetAmount(20.0f);
    EXPECT_EQ(moneyElement->GetLabel()->GetText(), "20");
    EXPECT_TRUE(moneyElement->IsAnimating());

    // The tween is cut from outside by its target, the label's transform. IsAnimating must notice
    // this, or a punch wrongly held to be playing could keep the next change from starting one.
    scene.Engine().Tweens().Kill(&label);
    EXPECT_FALSE(moneyElement->IsAnimating()) << "a killed punch is no longer playing";
    scene.money->SetAmount(30.0f);
    EXPECT_TRUE(moneyElement->IsAnimating());
    scene.Step(5);
    EXPECT_NE(label.GetLocalScale().x, 1.0f) << "punching again";

    // The first amount makes the hidden wood element appear; the second changes it while it is
    // visible. Five frames later the amount drops to 0 and the element hides in mid-punch, and the
    // label must return to scale 1 instead of keeping the size it had.
    wood->SetAmount(5.0f);
    scene.Step();
    engine::Transform& woodLabel = woodElement->GetLabel()->GetTransform();
    wood->SetAmount(6.0f);
    scene.Step(5);
    wood->SetAmount(0.0f);
    scene.Step();
    EXPECT_FALSE(woodElement->GetObject().IsActiveSelf());
    EXPECT_FALSE(woodElement->IsAnimating()) << "hiding the element cut its punch";
    EXPECT_FLOAT_EQ(woodLabel.GetLocalScale().x, 1.0f) << "at its rest scale";
}

}  // namespace
}  // namespace IdleFramework
