/*
 * Drives two screens through a state machine in a running engine and checks opacity and the active
 * flag as one screen gives way to the other. Each test switches the root on first, then picks a
 * state, then steps time, because the fades advance only with the engine's frames. The closing
 * test covers states that cannot fade and must switch directly.
 */
#include "ui/onboarding/BaseCanvasState.h"

#include <gtest/gtest.h>

#include <memory>

#include "agents/StateMachine.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "support/FrameStepping.h"
#include "ui/onboarding/FadeCanvasStateTransition.h"

namespace crownfield {
namespace {

// Two screens with opacity groups, states of one machine, fading over 0.2 s; built switched off and
// switched on together, as a level is.
class CanvasStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = &engine.GetWorld().CreateObject("Screens");
        root->SetActive(false);
        machine = &root->AddComponent<StateMachine>();
        first = &AddState("Heads-up");
        second = &AddState("Clean");
    }
    // The state component sits on the root beside the machine and the screen is a separate child,
    // so switching a screen off leaves its state's own object on.
    BaseCanvasState& AddState(const char* name, bool withGroup = true) {
        engine::SceneObject& screen = engine.GetWorld().CreateObject(name, root);
        if (withGroup)
            screen.AddComponent<engine::ui::CanvasGroup>();
        auto& state = root->AddComponent<BaseCanvasState>();
        state.SetCanvas(&screen);
        state.SetTransition(fade);
        return state;
    }
    // Reads through the group without a check, so call it only for states built with one.
    static float Alpha(const BaseCanvasState& state) { return state.CanvasGroup()->GetAlpha(); }
    void Step(float seconds) { support::StepSeconds(engine, seconds); }

    engine::Engine engine;
    // Both states share this one transition, so a switch runs one screen's fade-out and the
    // other's fade-in through the same object.
    std::shared_ptr<FadeCanvasStateTransition> fade = std::make_shared<FadeCanvasStateTransition>();
    engine::SceneObject* root = nullptr;
    StateMachine* machine = nullptr;
    BaseCanvasState* first = nullptr;
    BaseCanvasState* second = nullptr;
};

TEST_F(CanvasStateTest, AFadingStateStartsHiddenWithoutAFade) {
    root->SetActive(true);
    // Checked before any frame is stepped: switching the root on is enough to hide the screen.
    EXPECT_FLOAT_EQ(Alpha(*first), 0.0f);
    EXPECT_FALSE(first->Canvas()->IsActiveSelf());
    support::StepFrames(engine, 1);
    EXPECT_FLOAT_EQ(Alpha(*first), 0.0f) << "no fade runs at creation";
}

TEST_F(CanvasStateTest, EnteringFadesInOverTheDurationAndLeavingEndsSwitchedOff) {
    root->SetActive(true);
    machine->SetCurrentState(first);
    Step(0.1f);
    EXPECT_TRUE(first->Canvas()->IsActiveSelf());
    // The bounds are wide because 0.1 s of 0.2 s is half the time, not necessarily half the
    // opacity.
    EXPECT_GT(Alpha(*first), 0.2f) << "half way through the fade";
    EXPECT_LT(Alpha(*first), 0.95f);
    // 0.1 s + 0.15 s = 0.25 s, past the 0.2 s fade.
    Step(0.15f);
    EXPECT_FLOAT_EQ(Alpha(*first), 1.0f);
    machine->SetCurrentState(second);
    Step(0.3f);
    EXPECT_FLOAT_EQ(Alpha(*first), 0.0f);
    EXPECT_FALSE(first->Canvas()->IsActiveSelf()) << "hidden means switched off, not only clear";
    EXPECT_TRUE(second->Canvas()->IsActiveSelf());
    EXPECT_EQ(second->Canvas()->GetSiblingIndex(), 1) << "the screen entered is drawn on top";
}

TEST_F(CanvasStateTest, LeavingMidFadeFadesOutFromTheOpacityReached) {
    root->SetActive(true);
    machine->SetCurrentState(first);
    Step(0.1f);
    const float reached = Alpha(*first);
    ASSERT_GT(reached, 0.2f);
    // The fade must still be unfinished here, or the switch below would not interrupt anything.
    ASSERT_LT(reached, 0.8f);
    machine->SetCurrentState(second);
    // Two frames are enough for the opacity to drop but too few to finish a 0.2 s fade.
    support::StepFrames(engine, 2);
    EXPECT_LT(Alpha(*first), reached) << "the fade-in stopped and the fade-out took over";
    EXPECT_GT(Alpha(*first), 0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(Alpha(*first), 0.0f);
    EXPECT_FALSE(first->Canvas()->IsActiveSelf());
}

TEST_F(CanvasStateTest, WithoutATransitionOrAGroupTheScreenSwitchesAtOnce) {
    // The two screens lack different things: this one keeps its group but loses the transition,
    // while the plain one has the transition but no group to fade.
    first->SetTransition(nullptr);
    BaseCanvasState& plain = AddState("Plain", false);
    root->SetActive(true);
    EXPECT_FALSE(first->Canvas()->IsActiveSelf());
    EXPECT_FALSE(plain.Canvas()->IsActiveSelf());
    machine->SetCurrentState(first);
    support::StepFrames(engine, 1);
    EXPECT_TRUE(first->Canvas()->IsActiveSelf());
    machine->SetCurrentState(&plain);
    support::StepFrames(engine, 1);
    EXPECT_FALSE(first->Canvas()->IsActiveSelf());
    EXPECT_TRUE(plain.Canvas()->IsActiveSelf()) << "a screen without a group is shown at once";
}

}  // namespace
}  // namespace crownfield
