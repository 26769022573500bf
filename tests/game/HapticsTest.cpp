/*
 * Follows the haptics setting from the switch in the settings dialog through the settings store to
 * the pulses that reach the device. GameRun stands for one run of the game, and two runs over one
 * data folder show that the choice survives a restart. A counting back end replaces the logging
 * one wherever pulses are counted. The parameterized part checks the longer path, in which a
 * flying currency icon makes the interface manager pulse through the game manager.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "GameTestSupport.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObjectFactory.h"
#include "game/GameManager.h"
#include "game/HapticsManager.h"
#include "game/HapticsToggleButton.h"
#include "idle/EconomyScene.h"
#include "idle/InterfaceManager.h"
#include "idle/UICurrencyController.h"

namespace crownfield {
namespace {

using IdleFramework::testing::EconomyScene;
using IdleFramework::testing::ScopedDataFolder;

// One run of the game with the settings dialog's haptics switch.
class GameRun {
public:
    // The switch object stays inactive until the button and the four images are linked, so the
    // toggle's first hooks can already show the stored state. The single frame at the end lets
    // that happen before a test looks.
    explicit GameRun(ScopedDataFolder& data) {
        data.Serve(engine.GetWorld());
        engine::SceneObject& switchObject = engine.GetWorld().CreateObject("Haptics Switch");
        switchObject.SetActive(false);
        button = &switchObject.AddComponent<engine::ui::Button>();
        toggle = &switchObject.AddComponent<HapticsToggleButton>();
        toggle->SetButton(button);
        // Each name is paired with the address of the member to fill, so one loop creates the four
        // images as children of the switch object.
        for (auto [name, image] : {std::pair{"On", &toggleOn},
                                   {"Off", &toggleOff},
                                   {"Icon On", &iconOn},
                                   {"Icon Off", &iconOff}}) {
            *image = &engine.GetWorld().CreateObject(name, &switchObject).AddComponent<engine::ui::Image>();
        }
        toggle->SetToggleOn(toggleOn);
        toggle->SetToggleOff(toggleOff);
        toggle->SetIconOn(iconOn);
        toggle->SetIconOff(iconOff);
        switchObject.SetActive(true);
        testing::StepFrames(engine, 1);
    }
    // True only if toggle and icon agree. The "off" images aren't looked at here, so a test that
    // wants them hidden has to check them as well.
    bool ShowsOn() const { return toggleOn->IsEnabled() && iconOn->IsEnabled(); }
    bool ShowsOff() const { return toggleOff->IsEnabled() && iconOff->IsEnabled(); }

    engine::Engine engine;
    engine::ui::Button* button = nullptr;
    HapticsToggleButton* toggle = nullptr;
    engine::ui::Image* toggleOn = nullptr;
    engine::ui::Image* toggleOff = nullptr;
    engine::ui::Image* iconOn = nullptr;
    engine::ui::Image* iconOff = nullptr;
};

TEST(Haptics, AreOnAtTheFirstLaunchAndTheSwitchShowsIt) {
    ScopedDataFolder data;
    testing::ScopedCountingHaptics haptics;
    GameRun run(data);
    EXPECT_TRUE(run.toggle->IsOn());
    EXPECT_TRUE(run.ShowsOn());
    EXPECT_FALSE(run.toggleOff->IsEnabled());
    EXPECT_FALSE(run.iconOff->IsEnabled());

    HapticsManager::DefaultFeedback();
    HapticsManager::ImpactFeedback(ImpactFeedbackType::Building);
    EXPECT_EQ(haptics.Pulses(), 2);
}

TEST(Haptics, TurnedOffStayOffAfterARestart) {
    ScopedDataFolder data;
    testing::ScopedCountingHaptics haptics;
    {
        GameRun first(data);
        first.button->Press();
        EXPECT_FALSE(first.toggle->IsOn());
        EXPECT_TRUE(first.ShowsOff());
        EXPECT_FALSE(first.toggleOn->IsEnabled());
        // With -1 as the fallback, a 0 proves that the press stored the value, not just that the
        // key is absent.
        EXPECT_EQ(data.Store().GetInt(HapticsManager::HAPTICS_ENABLED_KEY, -1), 0);
    }
    // Built after the first run has ended; the data folder is what links the two, so the "off"
    // state must come from the store.
    GameRun second(data);
    EXPECT_FALSE(second.toggle->IsOn());
    EXPECT_TRUE(second.ShowsOff());
    for (auto feedback :
         {&HapticsManager::ButtonFeedback, &HapticsManager::DefaultFeedback, &HapticsManager::DamageFeedback})
        feedback();
    HapticsManager::ImpactFeedback(ImpactFeedbackType::Mining);
    // The counter is shared by both runs, so 0 also means that the press in the first run gave no
    // pulse.
    EXPECT_EQ(haptics.Pulses(), 0);

    second.button->Press();
    HapticsManager::DefaultFeedback();
    // Exactly 1: the feedback call pulses, the press that switched haptics on does not.
    EXPECT_EQ(haptics.Pulses(), 1) << "switched back on";
}

TEST(Haptics, WritingTheSameValueStoresNothing) {
    ScopedDataFolder data;
    engine::Engine engine;
    data.Serve(engine.GetWorld());
    HapticsManager* haptics = HapticsManager::Instance();
    ASSERT_NE(haptics, nullptr);
    engine::SettingsStore& store = data.Store();

    // Haptics are on without a stored key, so writing true changes nothing and must not create the
    // key.
    haptics->SetHapticsEnabled(true);
    EXPECT_FALSE(store.HasKey(HapticsManager::HAPTICS_ENABLED_KEY)) << "already on: nothing to store";
    haptics->SetHapticsEnabled(false);
    // The flush clears the unsaved mark left by the real change from on to off. If the repeated
    // write below stored anything, the mark would be set again.
    ASSERT_TRUE(store.Flush());
    haptics->SetHapticsEnabled(false);
    EXPECT_FALSE(store.HasUnsavedChanges());
}

TEST(Haptics, TheDesktopBackEndLogsEachPulseAtDebugLevel) {
    engine::LogCapture log;
    // The level is set through static functions and would outlast this test, so the previous one
    // is kept and put back. Debug has to be let through for the line to reach the capture.
    const engine::LogLevel previous = engine::Log::MinimumLevel();
    engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
    LoggingHapticsBackend().MediumImpact();
    engine::Log::SetMinimumLevel(previous);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "[Haptics] medium impact"));
}

// A flying currency icon pulses once, through the haptics the game manager hands the interface
// manager, whether the two met before the scene started or the interface came later; without an icon
// to fly (no template) nothing pulses.
struct FlyingIconCase {
    const char* name;
    bool linkedBeforeStart;
    bool withIconTemplate;
    // Each case asks for one gain and one spend, so two icons fly and 2 pulses are expected, or 0
    // without a template.
    int expectedPulses;
};

// GoogleTest finds this overload by the argument's type and prints the case name in failure
// messages in place of the raw bytes of the struct.
void PrintTo(const FlyingIconCase& c, std::ostream* out) {
    *out << c.name;
}

class FlyingIconHaptics : public ::testing::TestWithParam<FlyingIconCase> {};

// Builds a small interface under the scene root: a canvas with a money bar, an optional icon
// template and a shop as the other end of the flight. The game manager is linked to the interface
// either before or after the scene starts, and both ways must lead to the same count.
TEST_P(FlyingIconHaptics, PulseOncePerIconThatFlies) {
    const FlyingIconCase& c = GetParam();
    testing::ScopedCountingHaptics haptics;
    EconomyScene scene;
    auto& manager = scene.Add<GameManager>("GameManager");
    engine::SceneObject& hudObject = engine::ui::CreateUiObject(scene.World(), "HUD", &scene.Root());
    auto& canvas = hudObject.AddComponent<engine::ui::Canvas>();
    auto& hud = hudObject.AddComponent<IdleFramework::InterfaceManager>();
    hud.SetMainCanvas(&canvas);
    engine::SceneObject& bar = engine::ui::CreateUiObject(scene.World(), "Money", &hudObject);
    auto& money = bar.AddComponent<IdleFramework::UICurrencyController>();
    money.SetCurrency(scene.moneyData);
    hud.SetMoney(&money);
    if (c.withIconTemplate) {
        engine::SceneObject& icon = engine::ui::CreateUiObject(scene.World(), "Icon", &hudObject);
        icon.AddComponent<engine::ui::Image>();
        // The template is only a model for the icons that fly, so it stays inactive itself.
        icon.SetActive(false);
        hud.SetCurrencyParticleTemplate(&icon);
    }
    engine::SceneObject& shop = engine::ui::CreateUiObject(scene.World(), "Shop", &hudObject);
    if (c.linkedBeforeStart)
        manager.SetInterfaceManager(&hud);
    scene.Start();
    // The late link: the game manager's start has already run without an interface, so the haptics
    // must be handed over by the setter itself.
    if (!c.linkedBeforeStart)
        manager.SetInterfaceManager(&hud);
    scene.Step(12);  // past the icons' rate limit

    hud.AnimateParticleGain(*scene.money, 5.0f, shop);
    hud.AnimateParticleSpend(*scene.money, 5.0f, shop);
    EXPECT_EQ(haptics.Pulses(), c.expectedPulses);
}

// The four cases cross the time of linking with the presence of a template. Only the template
// changes the expected count.
INSTANTIATE_TEST_SUITE_P(
    Links, FlyingIconHaptics,
    ::testing::Values(FlyingIconCase{"LinkedBeforeTheSceneStarts", true, true, 2},
                      FlyingIconCase{"InterfaceLinkedAfterTheManagerStarted", false, true, 2},
                      FlyingIconCase{"NoIconToFly", true, false, 0},
                      FlyingIconCase{"NoIconToFlyLinkedLate", false, false, 0}),
    [](const ::testing::TestParamInfo<FlyingIconCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace crownfield
