/*
 * Checks how a zone's trigger turns volumes entering and leaving into calls on an interaction
 * controller. Physics reports the overlap, the trigger gains or loses focus, and the controller
 * then runs its steps, which the tests read from a log. The cases cover the delay before the
 * start, tags, a hero who dies, and volumes or zones that are switched off or destroyed. Where
 * only later steps matter, a test empties the log after the entry.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/physics/SphereVolume.h"
#include "interaction/InteractionTrigger.h"
#include "interaction/ZoneScene.h"

namespace crownfield::testing {
namespace {

using Log = std::vector<std::string>;

using InteractionTriggerTest = ZoneScene;

// The entry is noticed and "begin" runs within one frame, because physics comes before the
// controller's update. "in" and "interact" follow in the next two frames.
TEST_F(InteractionTriggerTest, EnteringStartsTheControllerInTheSameFrameAndLeavingEndsIt) {
    HeroEnters();
    EXPECT_TRUE(trigger->IsFocused());
    EXPECT_EQ(TakeLog(), (Log{"begin"}));
    Frames(2);
    EXPECT_EQ(State(), InteractionState::Interacting);

    HeroLeaves();
    EXPECT_FALSE(trigger->IsFocused());
    EXPECT_EQ(TakeLog(), (Log{"in", "interact", "end"}));
    EXPECT_EQ(State(), InteractionState::None);
}

TEST_F(InteractionTriggerTest, VolumesWithOtherTagsNeitherFocusNorBlur) {
    engine::SceneObject& worker = Sphere("Worker", kOutside, kCharacterRadius, "Worker");
    worker.GetTransform().SetPosition(kInside);
    Frame();
    EXPECT_FALSE(trigger->IsFocused());

    // The worker is still inside while the hero enters, so its leaving has to be told apart from
    // the hero's.
    HeroEnters();
    worker.GetTransform().SetPosition(kOutside);
    Frames(3);
    EXPECT_TRUE(trigger->IsFocused());
    EXPECT_EQ(State(), InteractionState::Interacting);
}

TEST_F(InteractionTriggerTest, ASecondPlayerVolumeEnteringWhileFocusedChangesNothing) {
    HeroEnters();
    Frames(2);
    TakeLog();
    // Has the tag the trigger reacts to, unlike the worker above. With the focus already held, its
    // entry must neither restart nor end the interaction.
    Sphere("Mount", kInside, kCharacterRadius, "Player");
    Frames(2);
    EXPECT_TRUE(trigger->IsFocused());
    EXPECT_EQ(TakeLog(), (Log{}));
    EXPECT_EQ(State(), InteractionState::Interacting);
}

// At game speed 4 the 2 s timeout takes half a real second: a timeout on real time or on the frame time
// starts too late, one shortened again by the game speed too early.
TEST_F(InteractionTriggerTest, ATimeoutDelaysTheStartByThatMuchGameTime) {
    trigger->timeout = 2.0f;
    for (float gameSpeed : {1.0f, 4.0f}) {
        SCOPED_TRACE(::testing::Message() << "game speed " << gameSpeed);
        SetGameSpeed(gameSpeed);
        HeroEnters();
        // 1.9 and 0.2 seconds bracket the timeout of 2: nothing has started at 1.9, and "begin" is
        // logged by 2.1.
        GameSeconds(1.9f);
        EXPECT_EQ(State(), InteractionState::None);
        GameSeconds(0.2f);
        // Reading the front of an empty log would be undefined, so this has to stop the test.
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), "begin");
        // Brings the zone back to idle with an empty log before the next game speed is tried.
        HeroLeaves();
        Frames(2);
        TakeLog();
    }
}

TEST_F(InteractionTriggerTest, LeavingDuringTheTimeoutCancelsTheStartButStillEnds) {
    trigger->timeout = 2.0f;
    HeroEnters();
    Seconds(1.0f);
    HeroLeaves();
    // Three seconds after the entry the timeout of 2 would be long over, so a start that was
    // merely postponed would show up. The end is still requested, and the controller accepts it
    // without having begun.
    Seconds(2.0f);
    EXPECT_EQ(TakeLog(), (Log{"end"}));
    EXPECT_EQ(State(), InteractionState::None);
}

// Moves its object to the next place of a list at every physics step.
class StepScript : public engine::Component {
public:
    // Empty until a test fills it, and until then the object is left alone. That allows the script
    // to be added before the hero enters and given its places later.
    std::vector<engine::Vector3> places;

protected:
    void FixedUpdate() override {
        if (next_ < places.size())
            GetTransform().SetPosition(places[next_++]);
    }

private:
    // Only moves forward, so a script plays one list, and the object stays at its last place.
    size_t next_ = 0;
};

TEST_F(InteractionTriggerTest, ReenteringInTheFrameOfTheLeaveFindsTheEndPendingAndStartsNothing) {
    auto& script = hero->AddComponent<StepScript>();
    HeroEnters();
    Frames(2);
    TakeLog();
    // Two physics steps in one frame: out in the first, back in the second, before the controller runs.
    script.places = {kOutside, kInside};
    // The leave has already requested the end when the hero returns, so the controller is not idle
    // and refuses the new start. The trigger has the focus again, but the zone stays quiet until
    // the hero leaves and comes back.
    engine.Step(2.0f * kFrame);
    EXPECT_TRUE(trigger->IsFocused());
    EXPECT_EQ(TakeLog(), (Log{"end"}));
    Frames(3);
    EXPECT_EQ(State(), InteractionState::None);
    EXPECT_EQ(TakeLog(), (Log{}));
}

TEST_F(InteractionTriggerTest, AZoneThatCouldNotStartWaitsForTheHeroToComeBack) {
    controller->interactableNow = false;
    HeroEnters();
    // The start is tried once, on entry. Becoming interactable later does not repeat it, even
    // after two seconds with the hero inside.
    controller->interactableNow = true;
    Seconds(2.0f);
    EXPECT_EQ(State(), InteractionState::None);

    HeroLeaves();
    HeroEnters();
    // The leave requests an end although nothing had started, which is why "end" comes before
    // "begin".
    EXPECT_EQ(TakeLog(), (Log{"end", "begin"}));
}

// The focus is given up again before the frame is over. The log has an "end" and no "begin", so
// the interaction never started.
TEST_F(InteractionTriggerTest, ADeadHeroEnteringIsTurnedAwayInTheSameFrame) {
    gate->alive = false;
    HeroEnters();
    EXPECT_FALSE(trigger->IsFocused());
    EXPECT_EQ(TakeLog(), (Log{"end"}));
    EXPECT_EQ(State(), InteractionState::None);
}

// The check does not run every frame: the death at 0.5 s is still unnoticed at 0.9 s and has been
// handled by 1.1 s. These times fit a check about one second after the entry.
TEST_F(InteractionTriggerTest, AHeroDyingInsideIsNoticedAtTheNextPresenceCheck) {
    HeroEnters();
    Seconds(0.5f);
    gate->alive = false;
    Seconds(0.4f);
    EXPECT_TRUE(trigger->IsFocused());
    EXPECT_EQ(State(), InteractionState::Interacting);
    Seconds(0.2f);
    EXPECT_FALSE(trigger->IsFocused());
    EXPECT_EQ(State(), InteractionState::None);
}

TEST_F(InteractionTriggerTest, WithoutAnyHeroKnownThePresenceCheckLetsTheZoneRun) {
    GameManager::Instance()->SetPlayer(nullptr);
    HeroEnters();
    // Long enough for more than one presence check. Having no player to ask must not count as a
    // dead one.
    Seconds(2.5f);
    EXPECT_TRUE(trigger->IsFocused());
    EXPECT_EQ(State(), InteractionState::Interacting);
}

TEST_F(InteractionTriggerTest, DisablingTheZoneVolumeEndsAndEnablingItStartsAgain) {
    HeroEnters();
    Frames(2);
    auto* volume = zone->GetComponent<engine::physics::SphereVolume>();
    // Switching the volume off ends the overlap just as walking out does. The hero stays in place,
    // so switching it on again counts as a new entry.
    volume->SetEnabled(false);
    Frames(2);
    EXPECT_FALSE(trigger->IsFocused());
    EXPECT_EQ(State(), InteractionState::None);
    TakeLog();

    volume->SetEnabled(true);
    Frame();
    EXPECT_TRUE(trigger->IsFocused());
    EXPECT_EQ(TakeLog(), (Log{"begin"}));
}

TEST_F(InteractionTriggerTest, TheHeroVolumeSwitchedOffCountsAsLeaving) {
    HeroEnters();
    Frames(2);
    hero->GetComponent<engine::physics::SphereVolume>()->SetEnabled(false);
    Frames(2);
    EXPECT_FALSE(trigger->IsFocused());
    EXPECT_EQ(State(), InteractionState::None);
}

// The zone's trigger sits on its own object and drives a controller elsewhere, so the controller outlives
// whatever happens to the trigger.
class DetachedZone : public ZoneScene {
protected:
    // The base class has already built the zone, its trigger and the log. Pointing the trigger at
    // the remote controller means that the zone's own one is no longer driven, while the remote
    // one writes to the same log.
    DetachedZone() {
        engine::SceneObject& site = World().CreateObject("Site");
        remote = &site.AddComponent<RecordingController>(&log);
        trigger->SetController(remote);
    }
    RecordingController* remote = nullptr;
};

// After Destroy the test touches only the remote controller and the log, since the zone and its
// trigger may be gone.
TEST_F(DetachedZone, AZoneDestroyedWhileFocusedEndsItsController) {
    HeroEnters();
    Frames(2);
    EXPECT_EQ(remote->GetInteractionState(), InteractionState::Interacting);
    World().Destroy(*zone);
    Frames(2);
    EXPECT_EQ(remote->GetInteractionState(), InteractionState::None);
    EXPECT_EQ(log.back(), "end");
}

TEST_F(DetachedZone, AZoneDeactivatedOrSwitchedOffWhileFocusedEndsItsController) {
    // The switches are plain function pointers, which works because the lambdas capture nothing;
    // zone and trigger are passed in.
    struct Case {
        const char* what;
        void (*switchOff)(engine::SceneObject& zone, InteractionTrigger& trigger);
        void (*switchOn)(engine::SceneObject& zone, InteractionTrigger& trigger);
    };
    const Case cases[] = {
        {"deactivated", [](engine::SceneObject& z, InteractionTrigger&) { z.SetActive(false); },
         [](engine::SceneObject& z, InteractionTrigger&) { z.SetActive(true); }},
        {"trigger disabled", [](engine::SceneObject&, InteractionTrigger& t) { t.SetEnabled(false); },
         [](engine::SceneObject&, InteractionTrigger& t) { t.SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroEnters();
        Frames(2);
        ASSERT_EQ(remote->GetInteractionState(), InteractionState::Interacting);
        c.switchOff(*zone, *trigger);
        Frames(2);
        EXPECT_FALSE(trigger->IsFocused());
        EXPECT_EQ(remote->GetInteractionState(), InteractionState::None);
        c.switchOn(*zone, *trigger);
        // The hero was inside all along when the zone came back. Leaving now and waiting two
        // frames lets everything end, so the next case starts from outside and idle.
        HeroLeaves();
        Frames(2);
    }
}

// The focus follows the hero even with nothing to drive. The state and log belong to the zone's
// former controller, which must hear nothing.
TEST_F(InteractionTriggerTest, AZoneWithoutAControllerFocusesAndBlursQuietly) {
    trigger->SetController(nullptr);
    HeroEnters();
    EXPECT_TRUE(trigger->IsFocused());
    HeroLeaves();
    EXPECT_FALSE(trigger->IsFocused());
    EXPECT_EQ(TakeLog(), (Log{}));
    EXPECT_EQ(State(), InteractionState::None);
}

}  // namespace
}  // namespace crownfield::testing
