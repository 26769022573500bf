/*
 * Checks when animation events fire and who receives them, by giving an Animator small JSON tables
 * and stepping the engine with chosen frame lengths. An event's time in a table is a fraction of
 * its clip's length, and the recorder stamps it with the clock at the end of the frame that
 * reaches it. Where times are compared exactly, frame lengths are sums of powers of two, so adding
 * them up brings no rounding error. AddComponent order and table content are set up before the
 * first frame runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationTestScene.h"
#include "engine/platform/LogCapture.h"

namespace engine::animation {
namespace {

// A one-second looping clip with an event halfway.
constexpr std::string_view kHalfwayEvent = R"({
  "states": [{"name": "Mining", "length": 1, "events": [{"time": 0.5, "operation": "PlayEffect"}]}]
})";

using AnimatorEvents = AnimationTestScene;

TEST_F(AnimatorEvents, AnEventFiresAtItsTimeOncePerLoop) {
    MakeCharacter(kHalfwayEvent);
    Run(40, 1.0f / 16.0f);  // 2.5 s, the last frame ending right on the third loop's event
    // The event at 2.5 s counts although the last frame only just reaches it: a frame includes the
    // moment at which it ends.
    EXPECT_EQ(recorder_->ClockTimesOf("PlayEffect"), (std::vector<double>{0.5, 1.5, 2.5}));
}

TEST_F(AnimatorEvents, AnEventHandsItsWholeNumberToTheReceiverAndZeroWithoutOne) {
    MakeCharacter(R"({
      "states": [{"name": "Attack", "length": 1, "events": [
        {"time": 0.25, "operation": "PlayEffect", "int": 1000}, {"time": 0.5, "operation": "PlayEffect", "int": -2000},
        {"time": 0.75, "operation": "Attack"}
      ]}]
    })");
    // The frames end at 0.25, 0.5, 0.75 and 1, so each event has a frame to itself and the last
    // frame adds nothing.
    Run(4, 0.25f);
    std::vector<int> numbers;
    for (const auto& fired : recorder_->fired)
        numbers.push_back(fired.intParameter);
    EXPECT_EQ(numbers, (std::vector<int>{1000, -2000, 0}));
}

TEST_F(AnimatorEvents, AFrameThatJumpsOverAnEventStillFiresItOnce) {
    MakeCharacter(R"({
      "states": [{"name": "Mining", "length": 1, "events": [{"time": 0.4, "operation": "PlayEffect"}]}]
    })");
    Run(8, 0.25f);  // frames end at 0.25, 0.5, ... : none lands on 0.4 or 1.4
    // The event at 0.4 falls in the frame from 0.25 to 0.5 and gets that frame's end as its time;
    // the one at 1.4 gets 1.5 in the same way.
    EXPECT_EQ(recorder_->ClockTimesOf("PlayEffect"), (std::vector<double>{0.5, 1.5}));
}

TEST_F(AnimatorEvents, AFrameSpanningSeveralLoopsFiresOncePerLoop) {
    Animator& animator = MakeCharacter(kHalfwayEvent);
    animator.SetSpeed(10.0f);
    std::vector<size_t> perFrame;
    for (int frame = 0; frame < 4; ++frame) {
        size_t before = recorder_->fired.size();
        Run(1, 0.25f);  // 2.5 loops a frame
        perFrame.push_back(recorder_->fired.size() - before);
    }
    // Frames end at 2.5, 5, 7.5 and 10 loops: the first and third land on an event.
    EXPECT_EQ(perFrame, (std::vector<size_t>{3, 2, 3, 2})) << "ten loops, ten events";
    // For a looping clip the normalized time keeps counting whole loops instead of wrapping back
    // to 0.
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 10.0f);
}

TEST_F(AnimatorEvents, EventsOfOneClipFireInTimeOrderWhateverTheirOrderInTheTable) {
    MakeCharacter(R"({
      "states": [{"name": "Swing", "length": 1, "events": [
        {"time": 0.75, "operation": "Late"}, {"time": 0.25, "operation": "Early"}, {"time": 0, "operation": "Start"}
      ]}]
    })");
    Run(1, 0.3f);  // one frame over "Start" and "Early"
    // These frames end at 0.6, 0.9, 1.2 and 1.5: "Late" falls in the second, the new loop's
    // "Start" at 1.0 in the third and "Early" at 1.25 in the fourth.
    Run(4, 0.3f);  // then "Late", the next loop's "Start" and "Early"
    std::vector<std::string> order;
    for (const auto& fired : recorder_->fired)
        order.push_back(fired.operation);
    EXPECT_EQ(order, (std::vector<std::string>{"Start", "Early", "Late", "Start", "Early"}));
}

// The expected time is 0.5 divided by playback speed times clock scale: speed 2 at scale 4 gives
// 0.5 / 8 = 0.0625. The game speed has no part in it.
struct RateCase {
    float playbackSpeed;
    float timeScale;            // the engine clock's own
    float gameTimeScale;        // the game speed, which clips never follow by themselves
    double realSecondsToEvent;  // the event sits at 0.5 s of clip time
};

TEST(AnimatorEventRates, PlaybackSpeedAndTheClockScaleBringTheEventForwardButNotTheGameSpeed) {
    const std::vector<RateCase> cases = {
        {1.0f, 1.0f, 1.0f, 0.5},    {2.0f, 1.0f, 1.0f, 0.25}, {1.0f, 2.0f, 1.0f, 0.25},
        {2.0f, 4.0f, 1.0f, 0.0625}, {0.5f, 1.0f, 1.0f, 1.0},  {1.0f, 1.0f, 10.0f, 0.5},
    };
    for (const RateCase& testCase : cases) {
        // A new engine for each case starts real time from zero and carries no scale over from the
        // case before.
        Engine engine;
        SceneObject& character = engine.GetWorld().CreateObject("Character");
        character.AddComponent<Animator>(TableFrom(kHalfwayEvent)).SetSpeed(testCase.playbackSpeed);
        auto& recorder = character.AddComponent<EventRecorder>();
        Time::SetTimeScale(testCase.timeScale);
        Time::SetGameTimeScale(testCase.gameTimeScale);
        // The game speed is set on the tweens as well as on the clock, so a clip that followed
        // either of them would fire early in the last case.
        engine.Tweens().SetTimeScale(testCase.gameTimeScale);
        // 96 frames are 1.5 s, enough for the slowest case at 1 s. Every expected time is a
        // multiple of 1/64 s, so the event falls exactly on a frame's end.
        for (int frame = 0; frame < 96 && recorder.fired.empty(); ++frame)
            engine.Step(1.0f / 64.0f);
        ASSERT_FALSE(recorder.fired.empty()) << "speed " << testCase.playbackSpeed;
        EXPECT_DOUBLE_EQ(recorder.fired.front().realTime, testCase.realSecondsToEvent)
            << "speed " << testCase.playbackSpeed << ", clock scale " << testCase.timeScale << ", game speed "
            << testCase.gameTimeScale;
    }
}

TEST_F(AnimatorEvents, AStateSpeedParameterScalesItsClip) {
    Animator& animator = MakeCharacter(R"({
      "parameters": [{"name": "WalkingSpeed", "type": "float", "default": 1}],
      "states": [{"name": "Walk", "length": 1, "speedParameter": "WalkingSpeed",
                  "events": [{"time": 0.5, "operation": "Step"}]}]
    })");
    animator.SetFloat("WalkingSpeed", 2.0f);
    // Eight frames make 0.25 s, which at double speed is 0.5 s of clip time, just reaching the
    // event.
    Run(8, 1.0f / 32.0f);
    EXPECT_EQ(recorder_->ClockTimesOf("Step"), (std::vector<double>{0.25}));
}

TEST_F(AnimatorEvents, AClipThatDoesNotLoopHandsOverToItsNextStateWithTheRestOfTheFrame) {
    Animator& animator = MakeCharacter(R"({
      "parameters": [{"name": "Attack", "type": "trigger"}],
      "states": [
        {"name": "Idle", "length": 1, "events": [{"time": 0, "operation": "IdleStarts"}]},
        {"name": "Attack", "length": 0.5, "loop": false, "next": "Idle",
         "events": [{"time": 0.5, "operation": "Attack"}, {"time": 1, "operation": "AttackEnds"}]}
      ],
      "transitions": [{"from": "any", "trigger": "Attack", "to": "Attack"}]
    })");
    Run(1, 0.125f);
    // Idle fired its own start event in the first frame; clearing it leaves only the one from the
    // return to Idle.
    recorder_->fired.clear();
    animator.SetTrigger("Attack");
    Run(2, 0.1875f);  // the attack starts at 0.125 s and is 0.375 s in
    EXPECT_EQ(animator.CurrentState(), "Attack");
    // Halfway through a 0.5 s clip is 0.25 s after its start, so 0.375 on the clock, inside the
    // frame that ends at 0.5.
    EXPECT_EQ(recorder_->ClockTimesOf("Attack"), (std::vector<double>{0.5}));
    Run(1, 0.1875f);  // 0.5625 s into the attack
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0625f) << "the 0.0625 s past the end carry into Idle";
    // The attack ends at 0.625 on the clock, within this frame, so the old clip's last event and
    // the new clip's first share one time stamp.
    EXPECT_EQ(recorder_->ClockTimesOf("AttackEnds"), (std::vector<double>{0.6875}));
    EXPECT_EQ(recorder_->ClockTimesOf("IdleStarts"), (std::vector<double>{0.6875}));
}

TEST_F(AnimatorEvents, AClipThatDoesNotLoopAndHasNoNextStateHoldsItsEnd) {
    Animator& animator = MakeCharacter(R"({
      "states": [{"name": "Fall", "length": 0.5, "loop": false, "events": [{"time": 1, "operation": "Landed"}]}]
    })");
    Run(20, 0.125f);
    EXPECT_EQ(animator.CurrentState(), "Fall");
    // The run lasts 2.5 s, five times the clip, yet the time stops at exactly 1 and the end event
    // does not repeat.
    EXPECT_EQ(animator.NormalizedTime(), 1.0f);
    EXPECT_EQ(recorder_->ClockTimesOf("Landed"), (std::vector<double>{0.5}));
}

TEST_F(AnimatorEvents, OnlyActiveEnabledReceiversAreCalledAndAnUnknownOperationIsLoggedOnce) {
    Animator& animator = MakeCharacter(R"({
      "states": [{"name": "Harvesting", "length": 1, "events": [
        {"time": 0.5, "operation": "Harvest"}, {"time": 0.75, "operation": "Sparkle"}]}]
    })");
    (void)animator;
    recorder_->known = {"Harvest"};
    auto& other = character_->AddComponent<EventRecorder>();
    // This receiver turns down both operations but still records them, because the recorder notes
    // an event before it answers.
    other.known = {"Nothing"};
    auto& disabled = character_->AddComponent<EventRecorder>();
    // Its empty `known` would accept anything, so if it were called, "Sparkle" would count as
    // handled and the warning below would be missing.
    disabled.SetEnabled(false);

    LogCapture log;
    Run(48, 1.0f / 16.0f);  // 3 s: three loops
    EXPECT_EQ(recorder_->ClockTimesOf("Harvest").size(), 3u);
    EXPECT_EQ(other.ClockTimesOf("Harvest").size(), 3u) << "every receiver hears every event";
    EXPECT_TRUE(disabled.fired.empty());
    // "Sparkle" comes up in each of the three loops but is logged once. "Harvest" is not logged,
    // since one receiver accepting it is enough.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Sparkle'"));
}

// Plays another state from inside an event, as a game component may.
class StateSwitcher : public Component, public IAnimationEventReceiver {
public:
    bool OnAnimationEvent(std::string_view operation, int /*intParameter*/) override {
        if (operation != "First")
            return false;
        // Changes the animator's state while it is still handing out this event, so Play has to
        // work from inside the dispatch.
        GetObject().GetComponent<Animator>()->Play("Idle");
        return true;
    }
};

TEST_F(AnimatorEvents, AnEventThatChangesTheStateEndsTheOldClipsEvents) {
    Animator& animator = MakeCharacter(R"({
      "states": [
        {"name": "Combo", "length": 1, "events": [{"time": 0.2, "operation": "First"}, {"time": 0.4, "operation": "Second"}]},
        {"name": "Idle", "length": 1}
      ]
    })");
    character_->AddComponent<StateSwitcher>();
    Run(1, 0.3125f);  // jumps over both events
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_EQ(recorder_->ClockTimesOf("First").size(), 1u);
    EXPECT_TRUE(recorder_->ClockTimesOf("Second").empty());
    // The state started by Play begins at 0 and gets nothing of the frame's remaining time, unlike
    // the handover to a "next" state, which carries the rest over.
    EXPECT_EQ(animator.NormalizedTime(), 0.0f);
}

}  // namespace
}  // namespace engine::animation
