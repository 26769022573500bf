/*
 * Reads the animator tables from the content directory through the game's own reader and checks
 * them in three stages. First come the static contents: parse errors, parameters, states and the
 * events that game code relies on. Then the hero's events are offered to the component that
 * receives them. Last, an Animator runs each table frame by frame, so that transitions are tested
 * by the state they lead to. Every stage starts from ReadShipped, and a table's controller is used
 * only after a check that there is one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animation/AnimationTestScene.h"
#include "engine/animation/AnimatorTableReader.h"
#include "player/CharacterMotions.h"
#include "player/PlayerAnimationEvents.h"

namespace crownfield {
namespace {

using engine::SceneObject;
using engine::animation::AnimationEvent;
using engine::animation::AnimationTestScene;
using engine::animation::Animator;
using engine::animation::AnimatorController;
using engine::animation::AnimatorParameterType;
using engine::animation::AnimatorState;
using engine::animation::AnimatorTableError;
using engine::animation::AnimatorTableRead;
using engine::animation::EventRecorder;

// The macro has to be defined when this is compiled, so the tests read the content tree it points
// to.
const std::filesystem::path kTables = std::filesystem::path(CROWNFIELD_CONTENT_DIR) / "animation";

// The tables of the game's characters; game code drives all of them with the same names.
const std::vector<std::string> kCharacters = {"hero", "worker", "soldier"};

// A file that cannot be opened is not reported here: nothing is copied from the stream, and the
// reader is handed an empty text. The caller learns of it only through the errors and the
// controller in the result.
AnimatorTableRead ReadShipped(const std::string& character) {
    std::ifstream stream(kTables / (character + ".json"));
    std::ostringstream text;
    text << stream.rdbuf();
    return ReadAnimatorTableText(text.str(), character, CharacterMotions());
}

// Compares the operation alone, so an event with any parameter counts.
bool HasEvent(const AnimatorState& state, std::string_view operation) {
    return std::any_of(state.events.begin(), state.events.end(),
                       [&](const AnimationEvent& event) { return event.operation == operation; });
}

TEST(ShippedTables, EveryCharacterTableReadsWithoutErrorsAndHasTheGamesNames) {
    for (const std::string& character : kCharacters) {
        AnimatorTableRead read = ReadShipped(character);
        // ADD_FAILURE does not end the test, so one run lists all errors of a table and still goes
        // on to the other characters.
        for (const AnimatorTableError& error : read.errors)
            ADD_FAILURE() << character << ".json: " << error.ToString();
        if (!read.controller)
            continue;
        const AnimatorController& controller = *read.controller;
        EXPECT_EQ(controller.State(controller.DefaultState()).name, "Idle") << character;
        for (std::string_view name : {"Speed", "WalkingSpeed"})
            EXPECT_TRUE(controller.FindParameter(name, AnimatorParameterType::Float))
                << character << " " << name;
        // The type is part of the lookup because game code fires these with SetTrigger, while the
        // two above are set as floats.
        for (std::string_view name : {"Idle", "Mining", "Harvesting", "Attack", "Riding", "RidingCart"})
            EXPECT_TRUE(controller.FindParameter(name, AnimatorParameterType::Trigger))
                << character << " " << name;

        struct ExpectedEvent {
            std::string_view state;
            std::string_view operation;
        };
        for (auto [state, operation] :
             {ExpectedEvent{"Harvesting", "Harvest"}, ExpectedEvent{"Attack", "Attack"},
              ExpectedEvent{"Mining", "PlayEffect"}}) {
            auto index = controller.FindState(state);
            // Guards the dereference below. Unlike the EXPECT checks it leaves the whole test, so
            // characters later in the list are then not looked at.
            ASSERT_TRUE(index) << character << " has no state " << state;
            EXPECT_TRUE(HasEvent(controller.State(*index), operation)) << character << " " << state;
        }
    }
}

// An event nobody on the hero takes is only a warning in the log, so a clip's new operation would go
// unnoticed: every event of the hero's table must reach the hero's receiver.
TEST(ShippedTables, TheHerosReceiverTakesEveryEventOfTheHerosTable) {
    AnimatorTableRead read = ReadShipped("hero");
    ASSERT_TRUE(read.controller);
    // The receiver stands alone, attached to no object, so an operation must be accepted by its
    // name and parameter without a hero in a scene.
    PlayerAnimationEvents receiver;
    for (const AnimatorState& state : read.controller->States())
        for (const AnimationEvent& event : state.events)
            EXPECT_TRUE(receiver.OnAnimationEvent(event.operation, event.intParameter))
                << state.name << ": " << event.operation;
}

using ShippedTableBehaviour = AnimationTestScene;

TEST_F(ShippedTableBehaviour, TriggersAndSpeedLeadToTheirStates) {
    struct Case {
        std::string_view trigger;
        std::string_view state;
    };
    // The order matters, because one animator runs through all the cases without a reset.
    // Harvesting is entered from Mining, for example, and Idle comes last, from RidingCart.
    const std::vector<Case> cases = {{"Mining", "Mining"}, {"Harvesting", "Harvesting"}, {"Attack", "Attack"},
                                     {"Riding", "Riding"}, {"RidingCart", "RidingCart"}, {"Idle", "Idle"}};
    for (const std::string& character : kCharacters) {
        AnimatorTableRead read = ReadShipped(character);
        ASSERT_TRUE(read.controller) << character;
        SceneObject& object = engine_.GetWorld().CreateObject(character);
        Animator& animator = object.AddComponent<Animator>(read.controller);

        animator.SetFloat("Speed", 1.0f);
        Run(1, 1.0f / 60.0f);
        EXPECT_EQ(animator.CurrentState(), "Walk") << character;
        // The speed stays at 0 for the triggers that follow. In the hero's table a speed of 1
        // takes Mining to Walk, as the next test shows, and that would hide the state a trigger
        // leads to.
        animator.SetFloat("Speed", 0.0f);
        Run(1, 1.0f / 60.0f);
        EXPECT_EQ(animator.CurrentState(), "Idle") << character;

        for (const Case& testCase : cases) {
            animator.SetTrigger(testCase.trigger);
            Run(1, 1.0f / 60.0f);
            EXPECT_EQ(animator.CurrentState(), testCase.state) << character << " on " << testCase.trigger;
        }
    }
}

TEST_F(ShippedTableBehaviour, TheHerosAttackEndsInIdleAndWalkingInterruptsMining) {
    AnimatorTableRead read = ReadShipped("hero");
    ASSERT_TRUE(read.controller);
    Animator& animator = engine_.GetWorld().CreateObject("Hero").AddComponent<Animator>(read.controller);
    auto& recorder = animator.GetObject().AddComponent<EventRecorder>();

    animator.SetTrigger("Attack");
    // 120 frames of 1/60 s are 2 s, enough for the attack to play out and return to Idle with no
    // further trigger. The single recorded event shows that it played once and did not loop.
    Run(120, 1.0f / 60.0f);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_EQ(recorder.ClockTimesOf("Attack").size(), 1u);

    animator.SetTrigger("Mining");
    // After 1.5 s Mining is still the current state, so it does not end by itself as the attack
    // does; it takes the speed set below to leave it.
    Run(90, 1.0f / 60.0f);
    EXPECT_EQ(animator.CurrentState(), "Mining");
    EXPECT_FALSE(recorder.ClockTimesOf("PlayEffect").empty());
    animator.SetFloat("Speed", 1.0f);
    Run(1, 1.0f / 60.0f);
    EXPECT_EQ(animator.CurrentState(), "Walk");
}

}  // namespace
}  // namespace crownfield
