#include <gtest/gtest.h>

#include "KingdomScene.h"
#include "engine/core/World.h"
#include "military/conquest/UnlockWithKingdomsController.h"

namespace crownfield {
namespace {

using testing::KingdomScene;
using testing::Machine;

// The kingdom scene with a second kingdom ("kingdom_north", its flag 20 units west of the first) and a
// monument gated on two captured kingdoms: its statue is the content, it has a camera shot of its own,
// and it opens a plaza, an unlockable with no saved record of its own (its state is the monument's).
class MonumentScene {
public:
    explicit MonumentScene(Machine& machine) : kingdoms(machine) {
        testing::SavedScene& scene = kingdoms.Scene();
        engine::SceneObject& northFlag = scene.SavedObject("North Flag", "flag:n");
        northFlag.GetTransform().SetPosition({-20.0f, 0.0f, 10.0f});
        northFlag.AddComponent<UnlockableController>();
        north = &kingdoms.AddKingdom("kingdom:n", "kingdom_north", northFlag.AddComponent<FlagController>());

        engine::SceneObject& monument = scene.SavedObject("Monument", "monument:m");
        unlocker = &monument.AddComponent<UnlockWithKingdomsController>();
        unlocker->amount = {kingdoms.barracks.kingdoms->GetCurrencyData(), 2.0f};
        unlocker->cameraDelay = 0.5f;
        unlocker->cameraTransitionInDuration = 1.0f;
        unlocker->cameraDuration = 2.0f;
        statue = &scene.Object("Statue", &monument);
        unlocker->SetContent(statue);
        shot = &scene.Object("Monument Shot", &monument);
        unlocker->SetCamera(shot);
        plaza = &scene.Object("Plaza").AddComponent<UnlockableController>();
        plaza->onUnlock.AddListener([this] { ++plazaUnlocks; });
        unlocker->AddUnlock(*plaza);
    }

    float StatueScale() const { return statue->GetTransform().GetLocalScale().x; }

    KingdomScene kingdoms;
    KingdomController* north = nullptr;
    UnlockWithKingdomsController* unlocker = nullptr;
    engine::SceneObject* statue = nullptr;
    engine::SceneObject* shot = nullptr;
    UnlockableController* plaza = nullptr;
    int plazaUnlocks = 0;
};

// One capture is not enough; the second reveals the statue (at scale 0), after 0.5 s the shot goes live,
// after 1 s more the statue grows to its size, and 2 s later the shot ends and the plaza opens, once.
TEST(UnlockWithKingdomsTest, TheSecondCaptureRevealsTheMonumentNotTheFirst) {
    Machine machine;
    MonumentScene scene(machine);
    scene.kingdoms.Start();
    EXPECT_FALSE(scene.statue->IsActiveSelf());
    EXPECT_FALSE(scene.shot->IsActiveSelf());

    scene.kingdoms.kingdom->Capture();
    scene.kingdoms.StepSeconds(4.0f);
    EXPECT_FALSE(scene.unlocker->Unlocked());
    EXPECT_FALSE(scene.statue->IsActiveSelf()) << "one kingdom is below the threshold";
    EXPECT_FALSE(scene.plaza->Unlocked());

    scene.north->Capture();
    EXPECT_TRUE(scene.unlocker->Unlocked());
    EXPECT_TRUE(scene.statue->IsActiveSelf());
    EXPECT_FLOAT_EQ(scene.StatueScale(), 0.0f);
    scene.kingdoms.StepSeconds(0.4f);
    EXPECT_FALSE(scene.shot->IsActiveSelf());
    scene.kingdoms.StepSeconds(0.2f);
    EXPECT_TRUE(scene.shot->IsActiveSelf()) << "live after the delay";
    EXPECT_FLOAT_EQ(scene.StatueScale(), 0.0f) << "the statue waits for the shot to arrive";
    scene.kingdoms.StepSeconds(1.7f);
    EXPECT_NEAR(scene.StatueScale(), 1.0f, 1e-4f);
    EXPECT_FALSE(scene.plaza->Unlocked());
    scene.kingdoms.StepSeconds(1.4f);
    EXPECT_FALSE(scene.shot->IsActiveSelf());
    EXPECT_TRUE(scene.plaza->Unlocked());
    EXPECT_EQ(scene.plazaUnlocks, 1);
    EXPECT_FALSE(scene.unlocker->IsRevealing());
}

// After a restart the monument stands at once, its shot stays off, and its plaza is open without a
// second unlock event, although the plaza was locked again when the monument was created.
TEST(UnlockWithKingdomsTest, AfterARestartTheMonumentStandsWithoutItsReveal) {
    Machine machine;
    {
        MonumentScene first(machine);
        first.kingdoms.Start();
        first.kingdoms.barracks.kingdoms->SetAmount(2.0f);
        first.kingdoms.StepSeconds(4.0f);
        ASSERT_TRUE(first.plaza->Unlocked());
        first.kingdoms.SaveAndQuit();
    }
    MonumentScene second(machine);
    second.kingdoms.Start();
    EXPECT_TRUE(second.unlocker->Unlocked());
    EXPECT_TRUE(second.statue->IsActiveSelf());
    EXPECT_FLOAT_EQ(second.StatueScale(), 1.0f);
    EXPECT_TRUE(second.plaza->Unlocked());
    EXPECT_EQ(second.plazaUnlocks, 0) << "restored, not unlocked again";
    second.kingdoms.StepSeconds(4.0f);
    EXPECT_FALSE(second.shot->IsActiveSelf());
    EXPECT_FALSE(second.unlocker->IsRevealing());
    EXPECT_EQ(second.plazaUnlocks, 0);
}

}  // namespace
}  // namespace crownfield
