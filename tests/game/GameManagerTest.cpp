/*
 * Starts the game scene against a data folder owned by the test and checks what a launch leaves
 * behind: the starting money, the onboarding flag and the saved record. A restart is played by
 * ending one Launch and building the next over the same folder, so the folder has to outlive them
 * both. Further tests cover a second manager, the delivery point, the order of the managers' hooks
 * and the feedback on impact, which runs in a fixture with a camera rig and a counting haptics
 * back end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "GameTestSupport.h"
#include "engine/core/Handle.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "game/GameManager.h"
#include "game/HapticsManager.h"
#include "idle/DefaultEconomy.h"
#include "idle/EconomyScene.h"

namespace crownfield {
namespace {

using IdleFramework::DefaultEconomy;
using IdleFramework::testing::kRecordFile;
using IdleFramework::testing::ScopedDataFolder;

constexpr float kStartingMoney = 500.0f;

// One start of the game scene: the default economy and a game manager that grants 500 money on the first
// launch. The record and the settings live in the data folder the test holds; the game saves when it ends.
class Launch {
public:
    // The data folder is served to the world before the economy is built, so that record and
    // settings come from the test's folder from the start. The last step runs one frame, after
    // which the amounts are either granted or loaded and the tests can read them.
    explicit Launch(ScopedDataFolder& data,
                    crownfield::SaveLocation location = crownfield::SaveLocation::PersistentFile) {
        data.Serve(engine.GetWorld());
        IdleFramework::DefaultEconomySettings settings;
        settings.saveLocation = location;
        economy = IdleFramework::BuildDefaultEconomy(engine.GetWorld(), settings);
        engine::SceneObject& object = engine.GetWorld().CreateObject("GameManager");
        // Inactive until the starting currency is listed, so that the manager's first hooks
        // already find it. Activating earlier could run the launch with an empty list and grant
        // nothing.
        object.SetActive(false);
        manager = &object.AddComponent<GameManager>();
        manager->AddStartingCurrency({economy.moneyData, kStartingMoney});
        object.SetActive(true);
        testing::StepFrames(engine, 1);
    }
    float Money() const { return economy.money->Amount(); }

    // Declared first and therefore destroyed last; the pointers in the members below refer to
    // objects of this engine's world.
    engine::Engine engine;
    DefaultEconomy economy;
    GameManager* manager = nullptr;
};

// The fallback of -1 tells a flag that was never written from one that was cleared to 0.
int OnboardingFlag(ScopedDataFolder& data) {
    return data.Store().GetInt(GameManager::ONBOARDING_KEY, -1);
}

TEST(GameManagerLaunch, TheFirstLaunchGrantsTheStartingCurrenciesAndClearsTheFlag) {
    ScopedDataFolder data;
    Launch first(data);
    EXPECT_FLOAT_EQ(first.Money(), kStartingMoney);
    EXPECT_FLOAT_EQ(first.economy.moneyData->Amount(), kStartingMoney) << "the bar sees it";
    EXPECT_EQ(OnboardingFlag(data), 0);
    EXPECT_EQ(GameManager::Instance(), first.manager);
}

TEST(GameManagerLaunch, TheSecondLaunchTakesTheAmountsFromTheSave) {
    ScopedDataFolder data;
    {
        // The inner scope ends the first game and so writes its record: 500 granted less 380 spent
        // leaves 120. A second launch that granted again instead of loading would not show 120.
        Launch first(data);
        ASSERT_TRUE(first.economy.money->TryRemoveAmount(380.0f));
    }
    ASSERT_TRUE(data.Exists(kRecordFile));
    Launch second(data);
    EXPECT_FLOAT_EQ(second.Money(), 120.0f);
}

// The developer reset deletes every key of the settings store, the record kept there among them.
TEST(GameManagerLaunch, AResetOfTheSettingsStoreGrantsAgain) {
    ScopedDataFolder data;
    {
        Launch first(data, crownfield::SaveLocation::KeyValueStore);
        ASSERT_TRUE(first.economy.money->TryRemoveAmount(400.0f));
    }
    {
        // Proves first that the record really went to the settings store: 500 - 400 = 100 comes
        // back. Without this step the 500 after the reset could also mean that nothing had ever
        // been saved.
        Launch second(data, crownfield::SaveLocation::KeyValueStore);
        ASSERT_FLOAT_EQ(second.Money(), 100.0f);
    }
    data.Store().DeleteAll();
    // Flag and record are both gone now, so this counts as a first launch: it grants 500 and
    // writes the flag as 0 again.
    Launch afterReset(data, crownfield::SaveLocation::KeyValueStore);
    EXPECT_FLOAT_EQ(afterReset.Money(), kStartingMoney);
    EXPECT_EQ(OnboardingFlag(data), 0);
}

// The flag is written at once, the record only at the first save: a game that stops in between must not
// come back with neither the grant nor a save.
TEST(GameManagerLaunch, AGameThatStoppedBeforeItsFirstSaveIsGrantedAgain) {
    ScopedDataFolder data;
    { Launch first(data); }
    // Ending the first launch has saved a record, so deleting the file recreates the state of a
    // game that stopped too early: the flag is already 0, yet there is no save. The grant
    // therefore can't depend on the flag alone.
    std::filesystem::remove(data.Path() / kRecordFile);
    ASSERT_EQ(OnboardingFlag(data), 0);

    Launch second(data);
    EXPECT_FLOAT_EQ(second.Money(), kStartingMoney);
}

TEST(GameManagerInstance, ASecondManagerRemovesItselfWithoutGranting) {
    ScopedDataFolder data;
    Launch launch(data);
    // Both preparations make an unwanted grant visible. The money is at 0, so another 500 would
    // show, and the flag is back at 1, so a missing grant can't be put down to a flag that was
    // already cleared.
    ASSERT_TRUE(launch.economy.money->TryRemoveAmount(500.0f));
    data.Store().SetInt(GameManager::ONBOARDING_KEY, 1);

    engine::SceneObject& object = launch.engine.GetWorld().CreateObject("Second");
    object.SetActive(false);
    object.AddComponent<GameManager>().AddStartingCurrency({launch.economy.moneyData, kStartingMoney});
    // A handle can still be asked after its object is gone, which the plain reference can't. It is
    // taken before the activation because the second manager removes its object during that call;
    // no frame is stepped before the check.
    const engine::Handle<engine::SceneObject> second(&object);
    object.SetActive(true);

    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(GameManager::Instance(), launch.manager);
    EXPECT_FLOAT_EQ(launch.Money(), 0.0f);
}

TEST(GameManagerInstance, TheDeliveryPointIsReadWhereItIsNow) {
    ScopedDataFolder data;
    Launch launch(data);
    EXPECT_EQ(launch.manager->MainResourceDeliveryPosition(), engine::Vector3{}) << "none set";
    engine::SceneObject& drop = launch.engine.GetWorld().CreateObject("Drop");
    launch.manager->SetMainResourceDeliveryPosition(&drop);
    // The object moves after it was handed over, so the expected position comes out only if the
    // manager keeps the object and reads its transform on each request.
    drop.GetTransform().SetPosition({3.0f, 0.0f, -2.0f});
    EXPECT_EQ(launch.manager->MainResourceDeliveryPosition(), (engine::Vector3{3.0f, 0.0f, -2.0f}));
}

// The managers' hooks run first and in this order: the idle manager (whose start loads the record), the
// game manager, the save manager, the singletons; every other component after them.
TEST(GameManagerInstance, TheManagersRunBeforeEveryOtherComponentInTheirOrder) {
    ScopedDataFolder data;
    Launch launch(data);
    // Sets no execution order of its own and so stands for components with the default one.
    class Plain : public engine::Component {};
    const Plain& plain = launch.engine.GetWorld().CreateObject("Plain").AddComponent<Plain>();
    const std::pair<const char*, const engine::Component*> inOrder[] = {
        {"idle manager", launch.economy.manager},
        {"game manager", launch.manager},
        {"save manager", launch.economy.saveManager},
        {"a singleton", HapticsManager::Instance()},
        {"any other component", &plain},
    };
    // Comparing neighbours is enough, since "less than" carries along the list: four strict
    // comparisons put five entries in order. Equal orders fail too, as they would leave the
    // sequence open.
    for (std::size_t i = 1; i < std::size(inOrder); ++i) {
        SCOPED_TRACE(std::string(inOrder[i - 1].first) + " before " + inOrder[i].first);
        ASSERT_NE(inOrder[i].second, nullptr);
        EXPECT_LT(inOrder[i - 1].second->ExecutionOrder(), inOrder[i].second->ExecutionOrder());
    }
}

// Provides a camera with a rig to shake and a target object for the impact. The haptics member is
// declared before the engine, so the engine is torn down while the counting back end is still in
// place.
class ImpactFeedback : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject& camera = world().CreateObject("Camera");
        camera.AddComponent<engine::render::Camera>();
        rig = &camera.AddComponent<engine::render::CameraRig>();
        camera.GetTransform().SetPosition({0.0f, 8.0f, -6.0f});
        target = &world().CreateObject("Mine");
    }
    engine::World& world() { return engine.GetWorld(); }
    GameManager& Manager(bool withImpulseSource) {
        engine::SceneObject& object = world().CreateObject("GameManager");
        // The source goes on the manager's own object and before the manager, so it is there when
        // the manager's hooks run.
        if (withImpulseSource)
            object.AddComponent<engine::render::ImpulseSource>();
        return object.AddComponent<GameManager>();
    }

    testing::ScopedCountingHaptics haptics;
    engine::Engine engine;
    engine::render::CameraRig* rig = nullptr;
    engine::SceneObject* target = nullptr;
};

TEST_F(ImpactFeedback, ShakesTheCamerasAndPulses) {
    GameManager& manager = Manager(true);
    testing::StepFrames(engine, 1);
    manager.ImpactFeedback(ImpactFeedbackType::Mining, *target);
    // A further frame lets the impulse reach the rig before its amplitude is read.
    testing::StepFrames(engine, 1);
    EXPECT_GT(rig->GetShakeAmplitude(), 0.0f);
    EXPECT_EQ(haptics.Pulses(), 1);
}

TEST_F(ImpactFeedback, WithoutAnImpulseSourceOnlyPulses) {
    GameManager& manager = Manager(false);
    testing::StepFrames(engine, 1);
    manager.ImpactFeedback(ImpactFeedbackType::Building, *target);
    testing::StepFrames(engine, 1);
    // The two effects are independent: with no source the amplitude stays at 0, but the pulse is
    // still counted.
    EXPECT_FLOAT_EQ(rig->GetShakeAmplitude(), 0.0f);
    EXPECT_EQ(haptics.Pulses(), 1);
}

}  // namespace
}  // namespace crownfield
