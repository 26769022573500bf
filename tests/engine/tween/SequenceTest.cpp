/*
 * Tests sequences, which place tweens, pauses and callbacks on one timeline and play them with a
 * single playhead. Most tests build a sequence, start it with a frame of zero length, and then
 * move time by hand to points where the values are easy to work out. Callbacks are logged with the
 * test's own running time, which shows both their order and the frame that reached them. Further
 * tests cover loops, nesting, owners that end early, and delayed calls.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TweenTestFixture.h"
#include "engine/core/Lifetime.h"
#include "engine/tween/DelayedCall.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

// With a linear ease the value shows directly how far the tween has come. The tween keeps a
// reference, so the variable must outlive its last update.
TweenHandle Linear(float& value, float end, float duration) {
    return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
}

class SequenceTest : public TweenTestFixture {
protected:
    // Plays `frames` of `step` seconds, the first one being the zero-time start.
    void Play(int frames, float step) {
        Frame(0.0f);
        // Counts from 1 because the start is one of the frames: Play(3, 1.0f) moves time by two
        // seconds.
        for (int i = 1; i < frames; ++i)
            Frame(step);
    }

    // Names of callbacks with the sequence time at which they ran.
    std::vector<std::pair<std::string, float>> log;
    // Advanced by Advance but not by Frame, so tests that check logged times must use Advance.
    float now = 0.0f;
    std::function<void()> Logger(std::string name) {
        // The name is copied into the callback, while now is read when the callback runs.
        return [this, name] { log.emplace_back(name, now); };
    }
    void Advance(float seconds) {
        // Moved before the frame is played, so a callback logs the time at the end of its frame,
        // not its exact place on the timeline.
        now += seconds;
        Frame(seconds);
    }
};

TEST_F(SequenceTest, AppendJoinAndInsertPlaceTweensOnTheTimeline) {
    float x = 0.0f;
    float y = 0.0f;
    float z = -1.0f;
    Sequence sequence = Sequence::Create()
                            .Append(Linear(x, 1.0f, 1.0f))          // 0 .. 1
                            .Join(Linear(y, 1.0f, 0.5f))            // 0 .. 0.5
                            .Append(Linear(x, 3.0f, 1.0f))          // 1 .. 2, from where the first left x
                            .Insert(0.25f, Linear(z, 1.0f, 0.5f));  // 0.25 .. 0.75
    // The two appended tweens add up to 2 s; the joined and inserted ones end earlier and don't
    // lengthen the sequence.
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.0f);

    Frame(0.0f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(z, -1.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_FLOAT_EQ(z, 0.0f);  // a quarter second into its half second, from -1
    // The playhead is now at 1.5, halfway through the second tween of x, which runs from 1 to 3.
    Frame(1.0f);
    EXPECT_FLOAT_EQ(x, 2.0f);
    EXPECT_EQ(z, 1.0f);
    EXPECT_TRUE(sequence.IsActive());
    Frame(0.5f);
    EXPECT_EQ(x, 3.0f);
    EXPECT_FALSE(sequence.IsActive());
}

// Callbacks are ordered by their time and not by when they were added: "start" is added last and
// runs first. Steps of 0.125 add up without rounding, so each callback time is met exactly by a
// frame and the logged floats can be compared for equality. The tenth step goes past the end, to
// show that nothing runs twice.
TEST_F(SequenceTest, CallbacksRunWhenThePlayheadReachesTheirTime) {
    Sequence sequence = Sequence::Create()
                            .AppendInterval(0.5f)
                            .AppendCallback(Logger("half"))
                            .InsertCallback(0.25f, Logger("quarter"))
                            .AppendInterval(0.5f)
                            .AppendCallback(Logger("end"))
                            .InsertCallback(0.0f, Logger("start"))
                            .OnComplete(Logger("complete"));
    Frame(0.0f);
    for (int i = 0; i < 10; ++i)
        Advance(0.125f);

    using Entry = std::pair<std::string, float>;
    EXPECT_EQ(log,
              (std::vector<Entry>{
                  {"start", 0.0f}, {"quarter", 0.25f}, {"half", 0.5f}, {"end", 1.0f}, {"complete", 1.0f}}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, OneLongFrameRunsEverythingOnTheWayInOrder) {
    float x = 0.0f;
    Sequence::Create()
        .Append(Linear(x, 1.0f, 1.0f).OnComplete(Logger("first done")))
        .AppendCallback(Logger("between"))
        .Append(Linear(x, 5.0f, 1.0f).OnComplete(Logger("second done")))
        .OnComplete(Logger("complete"));
    Frame(0.0f);
    // Five seconds jump over the whole two-second timeline at once. All entries then carry the
    // same time, so only the names are compared.
    Advance(5.0f);
    std::vector<std::string> names;
    for (const auto& entry : log)
        names.push_back(entry.first);
    EXPECT_EQ(names, (std::vector<std::string>{"first done", "between", "second done", "complete"}));
    EXPECT_EQ(x, 5.0f);
}

TEST_F(SequenceTest, OwnTimeScaleSetsThePlaybackRate) {
    float x = 0.0f;
    Sequence sequence = Sequence::Create().Append(Linear(x, 1.0f, 1.0f)).SetTimeScale(2.0f);
    Frame(0.0f);
    // At double rate a quarter second moves the playhead by half a second.
    Frame(0.25f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Frame(0.25f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, PlacedTweensNoLongerPlayOnTheirOwn) {
    float x = 0.0f;
    TweenHandle tween = Linear(x, 1.0f, 1.0f);
    // The tween sits behind a one-second pause. Were it still playing by itself, x would be 0.5
    // after the half second below.
    Sequence::Create().AppendInterval(1.0f).Append(tween);
    Frame(0.0f);
    Frame(0.5f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 1u);  // only the sequence
}

// One loop lasts 2 s. After 1.5 s x is finished and y is halfway; the last advance brings the
// total to 6 s, which is three loops, and crosses a loop boundary within one frame. The callback
// at time 0 is logged once per loop, but completion is reported once for the whole sequence.
TEST_F(SequenceTest, RestartLoopsRewindTheTweensAndRunTheCallbacksEachLoop) {
    float x = 0.0f;
    float y = 0.0f;
    int completions = 0;
    Sequence::Create()
        .AppendCallback(Logger("loop"))
        .Append(Linear(x, 2.0f, 1.0f))
        .Append(Linear(y, 1.0f, 1.0f))
        .SetLoops(3)
        .OnComplete([&] { ++completions; });
    Frame(0.0f);
    Advance(1.5f);
    EXPECT_FLOAT_EQ(x, 2.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    Advance(1.0f);  // half way through the second loop's first tween: the second one is back at its start
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_EQ(y, 0.0f);
    Advance(3.5f);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(completions, 1);
}

// The way back starts at 2 s, so after 3.5 s in total the playhead is at 0.5, inside the first
// tween again. A full yoyo therefore finishes with x at its starting value of 0, not at its end
// value.
TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    float x = 0.0f;
    Sequence sequence = Sequence::Create()
                            .Append(Linear(x, 1.0f, 1.0f))
                            .Append(Linear(x, 3.0f, 1.0f))
                            .SetLoops(2, LoopType::Yoyo);
    Frame(0.0f);
    Frame(1.5f);
    EXPECT_FLOAT_EQ(x, 2.0f);
    Frame(1.0f);  // half a second back from the end
    EXPECT_FLOAT_EQ(x, 2.0f);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Frame(0.5f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
}

// With a duration of zero the sequence still waits for an update, which leaves time to add to it
// after it is created.
TEST_F(SequenceTest, EmptySequenceCompletesOnItsFirstUpdate) {
    int completions = 0;
    Sequence sequence = Sequence::Create().OnComplete([&] { ++completions; });
    EXPECT_TRUE(sequence.IsActive());
    Frame(0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceEndsItsTweens) {
    float x = 0.0f;
    bool called = false;
    TweenHandle tween = Linear(x, 1.0f, 1.0f);
    Sequence sequence = Sequence::Create().Append(tween).AppendCallback([&] { called = true; });
    Frame(0.0f);
    Frame(0.5f);
    sequence.Kill();
    EXPECT_FALSE(tween.IsActive());
    // Enough time to finish the tween and reach the callback, had either survived the kill.
    Frame(1.0f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FALSE(called);
}

TEST_F(SequenceTest, CompletingTheSequencePlaysItThroughToTheEnd) {
    float x = 0.0f;
    float y = 0.0f;
    bool called = false;
    bool completed = false;
    Sequence sequence = Sequence::Create()
                            .Append(Linear(x, 1.0f, 1.0f))
                            .AppendCallback([&] { called = true; })
                            .Append(Linear(y, 2.0f, 1.0f))
                            .OnComplete([&] { completed = true; });
    // Called before any frame has played, so the tweens must be started, finished and the callback
    // run within this one call.
    sequence.Complete();
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 2.0f);
    EXPECT_TRUE(called);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, RefusesTweensThatAlreadyRunOnTheirOwn) {
    float x = 0.0f;
    TweenHandle running = Linear(x, 1.0f, 1.0f);
    // This frame starts the tween on its own, after which the sequence must no longer take it
    // over.
    Frame(0.0f);
    Sequence sequence = Sequence::Create().AppendInterval(5.0f).Append(running);
    // The refused tween adds nothing to the 5 s pause, and it goes on playing by itself below.
    EXPECT_FLOAT_EQ(sequence.Duration(), 5.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
}

// The first append is valid and makes outer 1 + 1 = 2 s long. The second would close a circle
// through inner, and the third would put outer directly into itself; both must leave the durations
// as they are. Two seconds of play then finish outer.
TEST_F(SequenceTest, RefusesToContainItself) {
    Sequence outer = Sequence::Create().AppendInterval(1.0f);
    Sequence inner = Sequence::Create().AppendInterval(1.0f);
    outer.Append(inner);
    inner.Append(outer);
    outer.Append(outer);
    EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
    EXPECT_FLOAT_EQ(inner.Duration(), 1.0f);
    Play(3, 1.0f);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParent) {
    float x = 0.0f;
    Sequence inner = Sequence::Create().AppendCallback(Logger("inner start")).Append(Linear(x, 1.0f, 1.0f));
    Sequence::Create().AppendInterval(0.5f).Append(inner).AppendCallback(Logger("outer end"));
    Frame(0.0f);
    // The inner sequence begins at 0.5, so x is halfway at 1.0. Its callback was due at 0.5 but is
    // logged as 1.0, the end of the frame that passed it.
    Advance(1.0f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Advance(0.5f);
    EXPECT_EQ(x, 1.0f);
    using Entry = std::pair<std::string, float>;
    EXPECT_EQ(log, (std::vector<Entry>{{"inner start", 1.0f}, {"outer end", 1.5f}}));
}

// The owner ends after a quarter second, so x stays at 0.25. The joined tween plays its full
// second, and the sequence still completes although one of its tweens is gone.
TEST_F(SequenceTest, TweenWhoseOwnerDiedIsLeftAloneWhileTheRestPlays) {
    LifetimeOwner owner;
    float x = 0.0f;
    float y = 0.0f;
    bool completed = false;
    TweenHandle linked = Linear(x, 1.0f, 1.0f).SetLink(owner.Get());
    Sequence::Create().Append(linked).Join(Linear(y, 1.0f, 1.0f)).OnComplete([&] { completed = true; });
    Frame(0.0f);
    Frame(0.25f);
    owner.End();
    Frame(0.25f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_FALSE(linked.IsActive());
    EXPECT_TRUE(completed);
}

TEST_F(SequenceTest, LinkedSequenceDiesWithItsOwnerWithoutRunningCallbacks) {
    LifetimeOwner owner;
    bool called = false;
    Sequence sequence =
        Sequence::Create().AppendInterval(1.0f).AppendCallback([&] { called = true; }).SetLink(owner.Get());
    Frame(0.0f);
    owner.End();
    // Goes past the callback at 1 s, so only the end of the owner can have kept it from running.
    Frame(2.0f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(sequence.IsActive());
}

struct DelayedCallCase {
    bool ignoreTimeScale;
    int expectedFrame;  // first frame (after the start) at which it has run
};

void PrintTo(const DelayedCallCase& c, std::ostream* out) {
    *out << (c.ignoreTimeScale ? "real time" : "game time");
}

class DelayedCallTest : public SequenceTest, public ::testing::WithParamInterface<DelayedCallCase> {};

// Game time runs twice as fast as real time.
TEST_P(DelayedCallTest, RunsOnceItsClockReachesTheDelay) {
    int ranAt = -1;
    int frame = 0;
    DelayedCall(
        1.0f, [&] { ranAt = frame; }, GetParam().ignoreTimeScale);
    tweens.Update(0.5f, 0.25f);
    // The loop uses the outer variable because the callback reads it by reference to note the
    // frame in which it runs.
    for (frame = 1; frame <= 6; ++frame)
        tweens.Update(0.5f, 0.25f);
    EXPECT_EQ(ranAt, GetParam().expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(GameAndRealTime, DelayedCallTest,
                         ::testing::Values(DelayedCallCase{false, 2}, DelayedCallCase{true, 4}),
                         [](const ::testing::TestParamInfo<DelayedCallCase>& info) {
                             return info.param.ignoreTimeScale ? "RealTime" : "GameTime";
                         });

TEST_F(SequenceTest, KilledDelayedCallNeverRuns) {
    bool called = false;
    TweenHandle call = DelayedCall(0.5f, [&] { called = true; });
    Frame(0.0f);
    call.Kill();
    // Twice the delay, so a call that had survived the kill would have run.
    Frame(1.0f);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine
