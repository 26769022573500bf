/*
 * Runs the developer capture tools in a small construction scene and checks what reaches the two
 * sites and the particle effects. Each test publishes the settings, adds the tools and only then
 * starts the scene, since with cheats off the tools are gone once Start returns. Key presses
 * travel through the input collector and a scene step to the components, and the results are read
 * from completion counters and burst states.
 */
#include <gtest/gtest.h>

#include <memory>

#include "construction/ConstructionScene.h"
#include "engine/input/InputCollector.h"
#include "engine/platform/ScopedDataFolder.h"
#include "engine/render/ParticleBurst.h"
#include "game/GameSettings.h"
#include "game/devtools/CheatsManager.h"
#include "game/devtools/CreativeHelpers.h"
#include "game/devtools/PlayMoneyPart.h"

namespace crownfield {
namespace {

// Two construction sites priced in money, one of them tagged "house", with the capture tools on objects
// of their own; keys reach the game through an input collector.
class CaptureToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.AddFrameStartHook([this](float) { input.BeginFrame(); });
        house = &scene.AddZone("house", 10.0f, 0.0f, 1);
        houseLook = &scene.AddBuildable(*house);
        // The tag sits on the parent of the controller's object, the same object that AddHelpers
        // hands over as the building.
        house->GetObject().GetParent()->SetTag("house");
        tower = &scene.AddZone("tower", 10.0f, 0.0f, 1);
        scene.AddBuildable(*tower);
        house->onBuildComplete.AddListener([this] { ++houseCompletions; });
        tower->onBuildComplete.AddListener([this] { ++towerCompletions; });
    }
    // The settings instance is global, so it is cleared here to keep one test's cheats flag out of
    // the next test.
    void TearDown() override { GameSettings::SetInstance(nullptr); }

    static void EnableCheats(bool enabled) {
        auto settings = std::make_shared<GameSettings>();
        settings->enableCheats = enabled;
        GameSettings::SetInstance(settings);
    }
    // Steps one frame with the key down and one with it up, so a second Press of the same key is a
    // new press and not a held key.
    void Press(engine::Key key) {
        input.KeyDown(key);
        scene.Step();
        input.KeyUp(key);
        scene.Step();
    }
    CreativeHelpers& AddHelpers() {
        auto& helpers = scene.Object("Creative Helpers").AddComponent<CreativeHelpers>();
        helpers.AddBuilding(*house->GetObject().GetParent());
        helpers.AddBuilding(*tower->GetObject().GetParent());
        return helpers;
    }
    // The burst lives on an object of its own, so it can still be asked whether it plays after the
    // keys component has removed itself.
    engine::render::ParticleBurst& AddEffects(playMoneyPart& keys) {
        auto& money = scene.Object("Money").AddComponent<engine::render::ParticleBurst>();
        keys.SetMoneyPart(&money);
        return money;
    }

    // The order matters: the scene is built on the folder and the collector on the scene's world,
    // and destruction runs the other way round.
    engine::testing::ScopedDataFolder data;
    testing::ConstructionScene scene{data};
    engine::Engine& engine = scene.Engine();
    engine::InputCollector input{scene.World()};
    BuildController* house = nullptr;
    BuildableController* houseLook = nullptr;
    BuildController* tower = nullptr;
    int houseCompletions = 0;
    int towerCompletions = 0;
};

TEST_F(CaptureToolsTest, WithoutDeveloperToolsTheCaptureToolsRemoveThemselves) {
    EnableCheats(false);
    // Handles are taken before Start, because a plain reference would dangle once the component is
    // destroyed.
    const engine::Handle<CreativeHelpers> helpers(AddHelpers());
    auto& keys = scene.Object("Keys").AddComponent<playMoneyPart>();
    const engine::Handle<playMoneyPart> keysHandle(keys);
    engine::render::ParticleBurst& money = AddEffects(keys);
    scene.Start();
    EXPECT_FALSE(helpers.IsAlive());
    EXPECT_FALSE(keysHandle.IsAlive());
    Press(engine::Key::B);
    Press(engine::Key::M);
    EXPECT_EQ(houseCompletions + towerCompletions, 0);
    EXPECT_FALSE(money.IsPlaying());
}

TEST_F(CaptureToolsTest, PressingBTwiceCompletesTheCollectedConstructionsOnce) {
    EnableCheats(true);
    CreativeHelpers& helpers = AddHelpers();
    scene.Start();
    EXPECT_EQ(helpers.Builds().size(), 2u);
    Press(engine::Key::B);
    // Both sites are already built here; completing them again would raise the counters to 2.
    Press(engine::Key::B);
    EXPECT_EQ(houseCompletions, 1);
    EXPECT_EQ(towerCompletions, 1);
}

TEST_F(CaptureToolsTest, EachCaptureKeyPlaysItsEffect) {
    EnableCheats(true);
    auto& keys = scene.Object("Keys").AddComponent<playMoneyPart>();
    engine::render::ParticleBurst& money = AddEffects(keys);
    auto& iron = scene.Object("Iron").AddComponent<engine::render::ParticleBurst>();
    keys.SetIronPart(&iron);
    scene.Start();
    Press(engine::Key::I);
    EXPECT_TRUE(iron.IsPlaying());
    EXPECT_FALSE(money.IsPlaying());
    // Stepped by hand instead of through Press, so the burst is checked right after the frame of
    // the key press, with no release frame in between.
    input.KeyDown(engine::Key::M);
    scene.Step();
    EXPECT_TRUE(money.IsPlaying());
}

TEST_F(CaptureToolsTest, UnlockWithTagFinishesOnlyTheTaggedConstructionsAtOnce) {
    EnableCheats(true);
    auto& cheats = scene.Object("Cheats").AddComponent<CheatsManager>();
    scene.Start();
    // No frame is stepped before the checks: the house must be Ready and its completion raised by
    // the time the call returns.
    cheats.UnlockWithTag("house");
    EXPECT_EQ(houseLook->CurrentState(), BuildableController::State::Ready);
    EXPECT_EQ(houseCompletions, 1);
    EXPECT_EQ(towerCompletions, 0);
}

}  // namespace
}  // namespace crownfield
