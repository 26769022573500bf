/*
 * Drives one interaction controller without a zone or hero and checks the order of its steps.
 * Calls to Interact and EndInteraction only set the state; the matching step runs in the next
 * frame and moves the state on. The recording controller writes a word to the shared log for the
 * steps it runs, so a test can compare both the state and the steps that led to it.
 */
#include <gtest/gtest.h>

#include "interaction/InteractionController.h"
#include "interaction/ZoneScene.h"

namespace crownfield::testing {
namespace {

using Log = std::vector<std::string>;

// A controller on its own, driven by Interact and EndInteraction only.
class InteractionControllerTest : public ::testing::Test {
protected:
    void Frame() { engine.Step(kFrame); }
    // Empties the log as it reads it, so each check sees only the steps since the one before.
    Log TakeLog() {
        Log taken;
        taken.swap(log);
        return taken;
    }

    engine::Engine engine;
    Log log;
    // Its initialiser uses the engine and the address of the log, so both must be declared above
    // it.
    RecordingController& controller =
        engine.GetWorld().CreateObject("Zone").AddComponent<RecordingController>(&log);
};

// The state names the step that is due, not the one just done: after the first frame "begin" has
// run and the state is already TransitionIn. The second frame spent in Interacting adds no further
// entry, and an end request goes straight to "end" without an exit transition.
TEST_F(InteractionControllerTest, AStartedInteractionRunsOneStepPerFrameUntilItEnds) {
    controller.Interact();
    EXPECT_EQ(controller.GetInteractionState(), InteractionState::Begin);
    EXPECT_TRUE(controller.IsInteracting());
    Frame();
    EXPECT_EQ(controller.GetInteractionState(), InteractionState::TransitionIn);
    Frame();
    EXPECT_EQ(controller.GetInteractionState(), InteractionState::Interacting);
    Frame();
    Frame();
    controller.EndInteraction();
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"begin", "in", "interact", "end"}));
    EXPECT_EQ(controller.GetInteractionState(), InteractionState::None);
    EXPECT_FALSE(controller.IsInteracting());
}

TEST_F(InteractionControllerTest, InteractStartsOnlyAnIdleInteractableController) {
    controller.interactableNow = false;
    controller.Interact();
    EXPECT_EQ(controller.GetInteractionState(), InteractionState::None);

    controller.interactableNow = true;
    // A call during a running interaction must not throw it back to Begin.
    controller.SetInteractionState(InteractionState::Interacting);
    controller.Interact();
    EXPECT_EQ(controller.GetInteractionState(), InteractionState::Interacting);
}

// The request replaces whatever step was due, so from Begin only "end" is logged and not "begin".
// It also runs from None, which lets a caller end without knowing whether anything had started.
// The second frame shows that the step is not repeated.
TEST_F(InteractionControllerTest, AnEndRequestRunsTheEndStepOnceFromAnyState) {
    const InteractionState before[] = {InteractionState::None, InteractionState::Begin,
                                       InteractionState::TransitionIn, InteractionState::Interacting};
    for (InteractionState state : before) {
        SCOPED_TRACE(static_cast<int>(state));
        controller.SetInteractionState(state);
        controller.EndInteraction();
        Frame();
        Frame();
        EXPECT_EQ(TakeLog(), (Log{"end"}));
        EXPECT_EQ(controller.GetInteractionState(), InteractionState::None);
    }
}

// The one way to "out" in these tests is to set the state directly. It takes a frame of its own,
// and the end follows in the next.
TEST_F(InteractionControllerTest, AnExitTransitionSetByAZonePassesOnToTheEnd) {
    controller.SetInteractionState(InteractionState::TransitionOut);
    Frame();
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"out", "end"}));
    EXPECT_EQ(controller.GetInteractionState(), InteractionState::None);
}

// The entry step is due when the controller is disabled. It is neither lost nor run in the
// meantime, and the first frame after enabling carries it out.
TEST_F(InteractionControllerTest, ADisabledControllerHoldsItsStateAndResumesFromIt) {
    controller.Interact();
    Frame();
    controller.SetEnabled(false);
    Frame();
    Frame();
    EXPECT_EQ(controller.GetInteractionState(), InteractionState::TransitionIn);
    controller.SetEnabled(true);
    Frame();
    EXPECT_EQ(controller.GetInteractionState(), InteractionState::Interacting);
    EXPECT_EQ(TakeLog(), (Log{"begin", "in"}));
}

}  // namespace
}  // namespace crownfield::testing
