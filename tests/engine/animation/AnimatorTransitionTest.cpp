/*
 * Drives an Animator frame by frame and checks which state it is in, then checks the text and the
 * arithmetic of the float conditions that guard its transitions. The scene tests follow one
 * pattern: build a character from a table, set floats or triggers, call Run, and read the state
 * back. Parameters set between frames take effect on the next Run, whereas Play and SetController
 * act at once. A trigger stays set until a transition takes it or it is reset, while a float keeps
 * its value from frame to frame.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AnimationTestScene.h"
#include "engine/animation/FloatCondition.h"
#include "engine/platform/LogCapture.h"

namespace engine::animation {
namespace {

// A power of two, so frame times add up without rounding: 32 frames are exactly 0.5 seconds.
constexpr float kFrame = 1.0f / 64.0f;

// The character starts in Idle, the first state, as no default is named. The two Speed conditions
// are opposites that meet at 0.1, so a steady speed can't make Idle and Walk alternate. Mining can
// be entered from Idle alone, which lets tests hold its trigger pending in Walk. Attack, Mining
// and Idle are names of both triggers and states, and the two kinds don't clash.
constexpr std::string_view kCharacterTable = R"({
  "parameters": [
    {"name": "Speed", "type": "float"},
    {"name": "WalkingSpeed", "type": "float", "default": 1.5},
    {"name": "Attack", "type": "trigger"},
    {"name": "Mining", "type": "trigger"},
    {"name": "Idle", "type": "trigger"}
  ],
  "states": [
    {"name": "Idle", "length": 1},
    {"name": "Walk", "length": 1},
    {"name": "Mining", "length": 1},
    {"name": "Attack", "length": 0.5, "loop": false, "next": "Idle"}
  ],
  "transitions": [
    {"from": "Idle", "when": "Speed > 0.1", "to": "Walk"},
    {"from": "Walk", "when": "Speed <= 0.1", "to": "Idle"},
    {"from": "any", "trigger": "Attack", "to": "Attack"},
    {"from": "Idle", "trigger": "Mining", "to": "Mining"},
    {"from": "any", "trigger": "Idle", "to": "Idle"}
  ]
})";

using AnimatorTransitions = AnimationTestScene;

TEST_F(AnimatorTransitions, TriggerLeadsToItsStateAndIsConsumed) {
    Animator& animator = MakeCharacter(kCharacterTable);
    animator.SetTrigger("Attack");
    EXPECT_TRUE(animator.IsTriggerSet("Attack"));
    Run(1, kFrame);
    EXPECT_EQ(animator.CurrentState(), "Attack");
    EXPECT_FALSE(animator.IsTriggerSet("Attack"));

    // 40 frames are 0.625 seconds, which leaves time for the "next" state to be entered and for a
    // trigger still set to start the attack again.
    Run(40, kFrame);  // the half-second attack is over
    EXPECT_EQ(animator.CurrentState(), "Idle") << "a consumed trigger does not start the attack again";
}

TEST_F(AnimatorTransitions, TriggerWaitsUntilATransitionFromTheCurrentStateTakesIt) {
    Animator& animator = MakeCharacter(kCharacterTable);
    animator.SetFloat("Speed", 1.0f);
    Run(1, kFrame);
    ASSERT_EQ(animator.CurrentState(), "Walk");

    animator.SetTrigger("Mining");  // mining starts only from Idle
    Run(5, kFrame);
    EXPECT_EQ(animator.CurrentState(), "Walk");
    EXPECT_TRUE(animator.IsTriggerSet("Mining"));

    // The speed drops while the Mining trigger is still pending. The first frame goes from Walk to
    // Idle, and the second finds the trigger from there and goes on to Mining.
    animator.SetFloat("Speed", 0.0f);
    Run(1, kFrame);
    EXPECT_EQ(animator.CurrentState(), "Idle") << "one transition per frame";
    Run(1, kFrame);
    EXPECT_EQ(animator.CurrentState(), "Mining");
    EXPECT_FALSE(animator.IsTriggerSet("Mining"));
}

TEST_F(AnimatorTransitions, ResetTriggerWithdrawsAPendingTrigger) {
    Animator& animator = MakeCharacter(kCharacterTable);
    animator.SetFloat("Speed", 1.0f);
    Run(1, kFrame);
    animator.SetTrigger("Mining");
    animator.ResetTrigger("Mining");
    animator.SetFloat("Speed", 0.0f);
    // The first of these frames returns to Idle. The other four would have taken a Mining trigger
    // that was still set.
    Run(5, kFrame);
    EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST_F(AnimatorTransitions, AnyStateTriggerRestartsEvenItsOwnState) {
    Animator& animator = MakeCharacter(kCharacterTable);
    animator.SetTrigger("Attack");
    // 16 frames are 0.25 seconds, half of the 0.5 second clip, so the clip is well under way but
    // not finished when the trigger is set again.
    Run(16, kFrame);
    ASSERT_EQ(animator.CurrentState(), "Attack");
    ASSERT_GT(animator.NormalizedTime(), 0.4f);
    animator.SetTrigger("Attack");
    Run(1, kFrame);
    EXPECT_EQ(animator.CurrentState(), "Attack");
    // The frame that takes the transition also advances the restarted clip by its full length:
    // 1/64 divided by 0.5 is 0.03125, not 0.
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), kFrame / 0.5f);
}

struct SpeedCase {
    std::vector<float> speeds;  // set one per frame
    std::string expectedState;
};

TEST_F(AnimatorTransitions, FloatConditionsChooseTheState) {
    // The pair {1.0, 0.1} enters Walk in the first frame and returns to Idle in the second. The
    // exact 0.1 cases need the threshold to be compared as a float: 0.1f is slightly more than the
    // double 0.1 and would count as greater than it.
    const std::vector<SpeedCase> cases = {
        {{0.05f}, "Idle"},      {{0.1f}, "Idle"},        // "Speed > 0.1" is strict
        {{0.11f}, "Walk"},      {{1.0f, 0.1f}, "Idle"},  // "Speed <= 0.1" takes it back
        {{1.0f, 0.2f}, "Walk"}, {{1.0f, 0.0f, 0.5f}, "Walk"},
    };
    for (const SpeedCase& testCase : cases) {
        Animator& animator = MakeCharacter(kCharacterTable);
        std::string history;
        for (float speed : testCase.speeds) {
            animator.SetFloat("Speed", speed);
            Run(1, kFrame);
            history += std::to_string(speed) + " ";
        }
        EXPECT_EQ(animator.CurrentState(), testCase.expectedState) << "speeds " << history;
        // Each case makes a character of its own, so the finished one is removed before the next
        // is built.
        engine_.GetWorld().Destroy(*character_);
    }
}

// An any-state transition that depends on a condition alone must not re-enter the state it leads
// to. Otherwise Walk would start over in each frame and its time would stay near 0. A trigger
// differs, because it is used up by the restart.
TEST_F(AnimatorTransitions, AConditionThatKeepsHoldingDoesNotRestartItsState) {
    Animator& animator = MakeCharacter(R"({
      "parameters": [{"name": "Speed", "type": "float", "default": 2}],
      "states": [{"name": "Idle", "length": 1}, {"name": "Walk", "length": 1}],
      "transitions": [{"from": "any", "when": "Speed > 1", "to": "Walk"}]
    })");
    Run(32, kFrame);
    EXPECT_EQ(animator.CurrentState(), "Walk");
    // Walk is entered in the first frame and that frame counts in full, so 32 frames of a one
    // second clip give 0.5.
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 32 * kFrame);
    EXPECT_EQ(animator.StateEntryCount(), 2u) << "the default state, then Walk once";
}

TEST_F(AnimatorTransitions, ATransitionNeedsItsTriggerAndItsConditionsTogether) {
    Animator& animator = MakeCharacter(R"({
      "parameters": [{"name": "Speed", "type": "float"}, {"name": "Attack", "type": "trigger"}],
      "states": [{"name": "Idle", "length": 1}, {"name": "RunningAttack", "length": 1}],
      "transitions": [{"from": "Idle", "trigger": "Attack", "when": ["Speed > 1", "Speed < 3"], "to": "RunningAttack"}]
    })");
    // The trigger is set once and has to survive four frames. Speed 0 fails "Speed > 1", speed 4
    // fails "Speed < 3", and speed 2 meets both.
    animator.SetTrigger("Attack");
    Run(2, kFrame);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    animator.SetFloat("Speed", 4.0f);
    Run(2, kFrame);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_TRUE(animator.IsTriggerSet("Attack")) << "a trigger is kept until a transition takes it";
    animator.SetFloat("Speed", 2.0f);
    Run(1, kFrame);
    EXPECT_EQ(animator.CurrentState(), "RunningAttack");
}

TEST_F(AnimatorTransitions, PlayStartsAStateAtOnce) {
    Animator& animator = MakeCharacter(kCharacterTable);
    Run(10, kFrame);
    // No frame is run before the checks, so Play itself must change the state and set its time to
    // 0.
    animator.Play("Mining");
    EXPECT_EQ(animator.CurrentState(), "Mining");
    EXPECT_EQ(animator.NormalizedTime(), 0.0f);

    LogCapture log;
    animator.Play("Flying");
    // The repeated call must add no second warning, as game code may ask for a wrong name in each
    // frame.
    animator.Play("Flying");
    EXPECT_EQ(animator.CurrentState(), "Mining");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state 'Flying'"));
}

TEST_F(AnimatorTransitions, UnknownParameterNamesAreLoggedOnceAndIgnored) {
    Animator& animator = MakeCharacter(kCharacterTable);
    LogCapture log;
    // Setting and reading "Sped" three times gives one warning in total, so both calls share the
    // record of names already reported. With Jump, Speed used as a trigger and Attack used as a
    // float, that makes the 4 expected below.
    for (int i = 0; i < 3; ++i) {
        animator.SetFloat("Sped", 1.0f);
        EXPECT_EQ(animator.GetFloat("Sped"), 0.0f);
    }
    animator.SetTrigger("Jump");
    animator.SetTrigger("Speed");       // a float, not a trigger
    animator.SetFloat("Attack", 1.0f);  // a trigger, not a float
    Run(2, kFrame);

    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);
    EXPECT_FALSE(animator.IsTriggerSet("Attack"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no float parameter 'Sped'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no trigger 'Jump'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no trigger 'Speed'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no float parameter 'Attack'"));
}

TEST_F(AnimatorTransitions, ANewControllerStartsFromItsDefaults) {
    Animator& animator = MakeCharacter(kCharacterTable);
    animator.SetFloat("WalkingSpeed", 3.0f);
    animator.SetFloat("Speed", 1.0f);
    Run(1, kFrame);
    ASSERT_EQ(animator.CurrentState(), "Walk");

    // The table is the same, yet values set earlier must not carry over: WalkingSpeed goes from 3
    // back to its default 1.5, and Speed, which has none, to 0. No frame is needed for this.
    animator.SetController(TableFrom(kCharacterTable));
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_EQ(animator.GetFloat("WalkingSpeed"), 1.5f);
    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);
}

// An empty expected value means that the text must be refused.
struct ConditionCase {
    std::string_view text;
    std::optional<WrittenCondition> expected;
};

TEST(FloatConditionText, ReadsNameOperatorAndNumber) {
    // Spaces around the parts are optional, and the minus in "Speed<-1.5" belongs to the number. A
    // condition has to fill the whole text, so trailing words are refused instead of being
    // dropped.
    const std::vector<ConditionCase> cases = {
        {"Speed > 0.1", WrittenCondition{"Speed", Comparison::Greater, 0.1f}},
        {"WalkingSpeed>=2", WrittenCondition{"WalkingSpeed", Comparison::GreaterOrEqual, 2.0f}},
        {"  Speed<-1.5 ", WrittenCondition{"Speed", Comparison::Less, -1.5f}},
        {"speed_2 <= 0", WrittenCondition{"speed_2", Comparison::LessOrEqual, 0.0f}},
        {"Speed", std::nullopt},
        {"> 0.1", std::nullopt},
        {"Speed >> 1", std::nullopt},
        {"Speed = 1", std::nullopt},
        {"Speed > fast", std::nullopt},
        {"Speed > 0.1 and more", std::nullopt},
        {"2Speed > 0", std::nullopt},
        {"Speed > ", std::nullopt},
    };
    for (const ConditionCase& testCase : cases) {
        std::optional<WrittenCondition> parsed = ParseFloatCondition(testCase.text);
        // Stops the test on a mismatch, because both optionals are dereferenced below. Refused
        // texts have nothing more to compare.
        ASSERT_EQ(parsed.has_value(), testCase.expected.has_value()) << "'" << testCase.text << "'";
        if (!parsed)
            continue;
        EXPECT_EQ(parsed->parameter, testCase.expected->parameter) << testCase.text;
        EXPECT_EQ(parsed->comparison, testCase.expected->comparison) << testCase.text;
        EXPECT_FLOAT_EQ(parsed->threshold, testCase.expected->threshold) << testCase.text;
    }
}

TEST(FloatConditionText, ComparisonsAtTheirBoundary) {
    struct Case {
        Comparison comparison;
        float value;
        bool met;
    };
    // Each operator is tried at the threshold 1 itself and 0.01 to one side of it, which tells the
    // strict forms from those that include equality.
    const std::vector<Case> cases = {
        {Comparison::Greater, 1.0f, false},       {Comparison::Greater, 1.01f, true},
        {Comparison::GreaterOrEqual, 1.0f, true}, {Comparison::GreaterOrEqual, 0.99f, false},
        {Comparison::Less, 1.0f, false},          {Comparison::Less, 0.99f, true},
        {Comparison::LessOrEqual, 1.0f, true},    {Comparison::LessOrEqual, 1.01f, false},
    };
    for (const Case& testCase : cases) {
        FloatCondition condition{0, testCase.comparison, 1.0f};
        EXPECT_EQ(condition.IsMetBy(testCase.value), testCase.met)
            << static_cast<int>(testCase.comparison) << " against " << testCase.value;
    }
}

}  // namespace
}  // namespace engine::animation
