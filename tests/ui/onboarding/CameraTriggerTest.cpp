#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TweenEngine.h"
#include "support/FrameStepping.h"
#include "ui/onboarding/TriggerCameraController.h"
#include "ui/onboarding/TriggerWonderHintController.h"

namespace crownfield {
namespace {

// A zone with its shot and, for the hint, the hint object; the hero's coming and going are the
// interaction's start and end, as the zone's trigger writes them.
class CameraTriggerTest : public ::testing::Test {
protected:
    // Built switched off, as a level is; Start() switches it on.
    template <class Controller>
    Controller& AddZone() {
        zone = &engine.GetWorld().CreateObject("Zone");
        zone->SetActive(false);
        shot = &engine.GetWorld().CreateObject("Shot", zone);
        auto& controller = zone->AddComponent<Controller>();
        controller.SetVirtualCamera(shot);
        return controller;
    }
    void Start() {
        zone->SetActive(true);
        support::StepFrames(engine, 1);
    }
    void Step(float seconds) { support::StepSeconds(engine, seconds); }

    engine::Engine engine;
    engine::SceneObject* zone = nullptr;
    engine::SceneObject* shot = nullptr;
};

TEST_F(CameraTriggerTest, ACameraZoneHoldsItsShotWhileTheHeroStaysInIt) {
    TriggerCameraController& camera = AddZone<TriggerCameraController>();
    Start();
    EXPECT_FALSE(shot->IsActiveSelf());
    camera.interactable = false;
    EXPECT_TRUE(camera.IsInteractable()) << "always";
    camera.Interact();
    support::StepFrames(engine, 1);
    EXPECT_TRUE(shot->IsActiveSelf());
    Step(10.0f);
    EXPECT_TRUE(shot->IsActiveSelf()) << "as long as the hero stays";
    camera.EndInteraction();
    support::StepFrames(engine, 1);
    EXPECT_FALSE(shot->IsActiveSelf());
}

// At game speed 10 the hint still lasts 5 real seconds; leaving after 2 ends it at once and the pending
// end is cancelled, so coming back 1 s later gets a whole 5 s again.
TEST_F(CameraTriggerTest, AHintEndsAfterItsRealDelayOrWhenLeftAndEachEntryGetsAFullDelay) {
    TriggerWonderHintController& hinted = AddZone<TriggerWonderHintController>();
    engine::SceneObject& hint = engine.GetWorld().CreateObject("Hint");
    hinted.SetHint(&hint);
    Start();
    EXPECT_FLOAT_EQ(hint.GetTransform().GetLocalScale().x, 0.0f);
    engine.Tweens().SetTimeScale(10.0f);

    hinted.Interact();
    Step(2.0f);
    EXPECT_TRUE(shot->IsActiveSelf());
    EXPECT_FLOAT_EQ(hint.GetTransform().GetLocalScale().x, 1.0f);
    hinted.EndInteraction();
    support::StepFrames(engine, 1);
    EXPECT_FALSE(shot->IsActiveSelf());
    EXPECT_FALSE(hinted.IsEndPending());
    Step(1.0f);
    EXPECT_FLOAT_EQ(hint.GetTransform().GetLocalScale().x, 0.0f);

    hinted.Interact();
    Step(4.5f);
    EXPECT_TRUE(hinted.IsInteracting()) << "the first entry's end must not cut the second short";
    EXPECT_TRUE(shot->IsActiveSelf());
    Step(0.6f);
    EXPECT_FALSE(hinted.IsInteracting());
    EXPECT_FALSE(shot->IsActiveSelf());
}

}  // namespace
}  // namespace crownfield
