/*
 * Checks the tween engine's timing, looping, ending and value blending by stepping it with exact
 * frame times. Most tests build a tween through Probe or Tween::To, run a zero-length frame so it
 * applies its start value, then advance time and compare the value with a hand-computed one.
 * Handles returned at creation report whether a tween is active and allow it to be paused,
 * completed or killed. Later tests cover callbacks that start or kill tweens, linked lifetimes,
 * and handles that outlive their tween or engine.
 */
#include "engine/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TweenTestFixture.h"
#include "engine/core/Lifetime.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

// A float the tweens drive, with a record of every value set.
struct Probe {
    float value = 0.0f;
    std::vector<float> writes;

    // The getter and setter capture this, so the probe must stay at the same address and outlive
    // every step of its tween. Linear easing is the default here so that expected values are plain
    // proportions of the elapsed time.
    TweenHandle To(float end, float duration, Ease ease = Ease::Linear) {
        return Tween::To([this] { return value; }, [this](float v) { Set(v); }, end, duration).SetEase(ease);
    }
    void Set(float v) {
        value = v;
        writes.push_back(v);
    }
};

class TweenEngineTest : public TweenTestFixture {};

TEST_F(TweenEngineTest, FirstStepAppliesTheStartValueThenTimeAdvancesItToTheEnd) {
    Probe probe;
    int completions = 0;
    TweenHandle tween = probe.To(10.0f, 1.0f).OnComplete([&] { ++completions; });

    Frame(0.25f);  // the frame it was created in: the start value, no time consumed
    // Exactly one write is expected: the start value is set once, and the 0.25 s of this frame is
    // not played.
    ASSERT_EQ(probe.writes, std::vector<float>{0.0f});
    Frame(0.25f);
    EXPECT_FLOAT_EQ(probe.value, 2.5f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(probe.value, 7.5f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);

    Frame(0.25f);
    EXPECT_EQ(probe.value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 1);

    Frame(0.25f);
    EXPECT_EQ(completions, 1);
    // The four writes are 0, 2.5, 7.5 and 10. The frame after completion must add none.
    EXPECT_EQ(probe.writes.size(), 4u);
}

// Started at once, a tween's first update already plays the frame's time, so a tween made anew every
// frame from where the value is still moves; without it such a tween never leaves its start.
TEST_F(TweenEngineTest, ATweenStartedNowMovesInItsFirstUpdate) {
    Probe restartedNow;
    Probe restarted;
    TweenHandle now;
    TweenHandle later;
    for (int frame = 0; frame < 3; ++frame) {
        // On the first pass both handles are still empty, so killing an empty handle has to be
        // harmless.
        now.Kill();
        later.Kill();
        now = restartedNow.To(10.0f, 1.0f).StartNow();
        later = restarted.To(10.0f, 1.0f);
        Frame(0.25f);
    }
    // Every frame covers a quarter of the remaining distance: 0 to 2.5, then 4.375, then 5.78125,
    // which leaves 0.75 cubed of the original gap.
    EXPECT_FLOAT_EQ(restartedNow.value, 10.0f - 10.0f * 0.75f * 0.75f * 0.75f);
    // Without StartNow, each new tween only gets the step that writes its start value before it is
    // killed.
    EXPECT_EQ(restarted.value, 0.0f);

    Probe delayed;
    TweenHandle waiting = delayed.To(10.0f, 1.0f).SetDelay(0.5f).StartNow();
    Frame(0.25f);
    EXPECT_TRUE(delayed.writes.empty()) << "a delayed tween only begins its delay";
    Frame(0.5f);
    // StartNow makes the first frame count towards the delay: 0.25 + 0.5 s, less the 0.5 s delay,
    // leaves 0.25 s of play. Elapsed leaves the delay out.
    EXPECT_FLOAT_EQ(delayed.value, 2.5f);
    EXPECT_FLOAT_EQ(waiting.Elapsed(), 0.25f);
}

TEST_F(TweenEngineTest, WithoutAnEaseTheProjectDefaultShapesTheCurve) {
    float value = 0.0f;
    // The returned handle is discarded on purpose: the engine keeps the tween playing whether or
    // not anyone holds a handle.
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f);
    Frame(0.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f * EvaluateEase(kDefaultEase, 0.5f));
}

struct TimeScaleCase {
    const char* name;
    bool ignoreTimeScale;
    float frameTime;        // the engine clock's frame; real time is 0.25 s a frame
    float globalTimeScale;  // the game speed as the game hands it to the tweens
    float expected;
};

void PrintTo(const TimeScaleCase& c, std::ostream* out) {
    *out << c.name;
}

class TweenTimeScaleTest : public TweenEngineTest, public ::testing::WithParamInterface<TimeScaleCase> {};

// Double speed, once from the global time scale and once from a clock running at twice real time: 0.5 s
// a frame for tweens that follow the time scale, 0.25 s for those that ignore it.
TEST_P(TweenTimeScaleTest, FollowsTheGlobalScaleAndTheClockUnlessToldToIgnoreTheTimeScale) {
    // The first update only applies the start value, so a single frame is played. Over the 2 s
    // duration, 0.5 s gives 2.5 and 0.25 s gives 1.25.
    const TimeScaleCase& c = GetParam();
    tweens.SetTimeScale(c.globalTimeScale);
    Probe probe;
    probe.To(10.0f, 2.0f).SetIgnoreTimeScale(c.ignoreTimeScale);
    // The first argument is the engine clock's frame time and the second is real time; the tween's
    // own setting decides which one moves it.
    tweens.Update(c.frameTime, 0.25f);
    tweens.Update(c.frameTime, 0.25f);
    EXPECT_FLOAT_EQ(probe.value, c.expected);
}

INSTANTIATE_TEST_SUITE_P(GameAndRealTime, TweenTimeScaleTest,
                         ::testing::Values(TimeScaleCase{"GameTimeOnAFastClock", false, 0.5f, 1.0f, 2.5f},
                                         TimeScaleCase{"RealTimeOnAFastClock", true, 0.5f, 1.0f, 1.25f},
                                         TimeScaleCase{"GameTimeAtGlobalScale2", false, 0.25f, 2.0f, 2.5f},
                                         TimeScaleCase{"RealTimeAtGlobalScale2", true, 0.25f, 2.0f, 1.25f}),
                         [](const ::testing::TestParamInfo<TimeScaleCase>& info) { return info.param.name; });

TEST_F(TweenEngineTest, OwnTimeScaleMultipliesTheFrameTime) {
    Probe probe;
    probe.To(10.0f, 1.0f).SetTimeScale(0.5f);
    Frame(0.0f);
    Frame(0.5f);
    // 0.5 s at half speed is 0.25 s of the 1 s duration, hence 2.5.
    EXPECT_FLOAT_EQ(probe.value, 2.5f);
}

TEST_F(TweenEngineTest, StartValueIsCapturedWhenTheDelayEndsAndTheLeftoverTimeIsPlayed) {
    Probe probe;
    TweenHandle tween = probe.To(10.0f, 1.0f).SetDelay(0.5f);
    Frame(0.25f);
    // The write bypasses Set, so it leaves no record. If the start value were read at creation,
    // the tween would later begin from 0 instead of 4.
    probe.value = 4.0f;  // something else moves the value while the tween waits
    Frame(0.25f);
    // The creation frame consumes no delay, so only 0.25 s of the 0.5 s has passed by now.
    EXPECT_TRUE(probe.writes.empty());
    EXPECT_EQ(tween.Elapsed(), 0.0f);

    Frame(0.5f);  // 0.25 s past the delay
    // The frame's remaining 0.25 s is played at once: a quarter of the way from 4 to 10 is 5.5.
    EXPECT_FLOAT_EQ(probe.value, 4.0f + 6.0f * 0.25f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.25f);
}

// Frames and expected values are matched by index, so both lists need the same length. A loop
// count of -1 never ends.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    std::vector<float> frames;    // after the first (zero-time) step
    std::vector<float> expected;  // value after each frame
    bool activeAtEnd;
};

void PrintTo(const LoopCase& c, std::ostream* out) {
    *out << c.name;
}

class TweenLoopTest : public TweenEngineTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, PlaysEachLoopFromTheRightEnd) {
    const LoopCase& c = GetParam();
    Probe probe;
    int completions = 0;
    TweenHandle tween = probe.To(10.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    Frame(0.0f);
    for (size_t i = 0; i < c.frames.size(); ++i) {
        Frame(c.frames[i]);
        EXPECT_NEAR(probe.value, c.expected[i], 1e-4f) << c.name << " frame " << i;
    }
    EXPECT_EQ(tween.IsActive(), c.activeAtEnd);
    // Completion belongs to the whole tween, not to a loop: one frame that crosses all three loops
    // still reports it once, and an endless tween does not report it.
    EXPECT_EQ(completions, c.activeAtEnd ? 0 : 1);
}

// At a boundary between loops, Restart already shows the next loop's start, so 1 s reads 0, but
// the final boundary stays on 10. Yoyo turns back instead, so two loops finish at 0 and three
// finish at 10. The endless case at 10.25 s is a quarter into its eleventh loop, and a frame of
// 100 s stops at the end value.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(
        LoopCase{
            "restart", 2, LoopType::Restart, {0.5f, 0.5f, 0.25f, 0.75f}, {5.0f, 0.0f, 2.5f, 10.0f}, false},
        LoopCase{"yoyo", 2, LoopType::Yoyo, {0.5f, 0.5f, 0.25f, 0.75f}, {5.0f, 10.0f, 7.5f, 0.0f}, false},
        LoopCase{"yoyo three", 3, LoopType::Yoyo, {1.5f, 1.25f, 0.25f}, {5.0f, 7.5f, 10.0f}, false},
        LoopCase{"forever", -1, LoopType::Restart, {10.25f, 0.5f}, {2.5f, 7.5f}, true},
        LoopCase{"one big frame", 3, LoopType::Restart, {100.0f}, {10.0f}, false}),
    [](const ::testing::TestParamInfo<LoopCase>& info) {
        std::string name = info.param.name;
        // Spaces are not allowed in GoogleTest names, so "yoyo three" becomes "yoyo_three".
        for (char& ch : name) {
            if (ch == ' ')
                ch = '_';
        }
        return name;
    });

// Both rows kill the tween half way: without completion the value stays at 5, with completion it
// jumps to 10 and OnComplete runs.
struct KillCase {
    bool complete;
    float expectedValue;
    int expectedCompletions;
};

void PrintTo(const KillCase& c, std::ostream* out) {
    *out << (c.complete ? "completing" : "without completing");
}

class TweenKillTest : public TweenEngineTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKillTest, EndsAtOnceAndCompletesOnlyWhenAsked) {
    Probe probe;
    int completions = 0;
    int kills = 0;
    TweenHandle tween = probe.To(10.0f, 1.0f).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    Frame(0.0f);
    Frame(0.5f);

    tween.Kill(GetParam().complete);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FLOAT_EQ(probe.value, GetParam().expectedValue);
    EXPECT_EQ(completions, GetParam().expectedCompletions);
    // OnKill runs exactly once either way, including when the kill also completes the tween.
    EXPECT_EQ(kills, 1);

    size_t writes = probe.writes.size();
    Frame(0.25f);
    // Asking for completion here is the stricter check, since a handle that still reached the
    // tween would write 10 and run the callbacks again.
    tween.Kill(true);  // already over: nothing more happens
    EXPECT_EQ(probe.writes.size(), writes);
    EXPECT_EQ(completions, GetParam().expectedCompletions);
    EXPECT_EQ(kills, 1);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutCompletion, TweenKillTest,
                         ::testing::Values(KillCase{false, 5.0f, 0}, KillCase{true, 10.0f, 1}),
                         [](const ::testing::TestParamInfo<KillCase>& info) {
                             return info.param.complete ? "Completing" : "WithoutCompleting";
                         });

TEST_F(TweenEngineTest, CompletingBeforeTheFirstStepStillReadsTheStartValue) {
    Probe probe;
    probe.value = 2.0f;
    TweenHandle tween = probe.To(4.0f, 1.0f).SetRelative().SetDelay(3.0f);
    tween.Complete();
    // The relative end is the start value plus 4. Completing during the delay must therefore read
    // the 2 first, or the result would be 4.
    EXPECT_EQ(probe.value, 6.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenEngineTest, CompletingAnEndlessLoopEndsTheCurrentLoop) {
    Probe probe;
    TweenHandle tween = probe.To(10.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Frame(0.0f);
    Frame(1.5f);  // half way back in the second loop
    tween.Complete();
    // The second Yoyo loop runs from 10 back to 0, so completing lands on 0. An endless tween has
    // no final loop, so the current one decides the end.
    EXPECT_EQ(probe.value, 0.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenEngineTest, KillByTargetEndsOnlyThatTargetsTweens) {
    // These integers are never read; only their addresses matter, as keys that group tweens.
    int button = 0;
    int label = 0;
    Probe a, b, c;
    int completions = 0;
    TweenHandle ta = a.To(10.0f, 1.0f).SetTarget(&button).OnComplete([&] { ++completions; });
    TweenHandle tb = b.To(10.0f, 1.0f).SetTarget(&label);
    TweenHandle tc = c.To(10.0f, 1.0f).SetTarget(&button).OnComplete([&] { ++completions; });
    Frame(0.0f);
    Frame(0.5f);

    EXPECT_EQ(tweens.Kill(&button, true), 2);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tc.IsActive());
    EXPECT_TRUE(tb.IsActive());
    EXPECT_EQ(a.value, 10.0f);
    EXPECT_EQ(c.value, 10.0f);
    EXPECT_EQ(completions, 2);
    // The first call already ended both tweens, so nothing is left to count for this target.
    EXPECT_EQ(tweens.Kill(&button), 0);

    Frame(0.25f);
    // The tween on the other target went on from 5 without a jump or a lost frame.
    EXPECT_FLOAT_EQ(b.value, 7.5f);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenEngineTest, KillAllEndsEverythingButNotTweensItsCallbacksStart) {
    Probe a, b, late;
    TweenHandle lateTween;
    // This callback runs inside KillAll, so a tween is added while the engine is ending the
    // others. The new one must survive and stay out of the returned count.
    a.To(10.0f, 1.0f).OnComplete([&] { lateTween = late.To(1.0f, 1.0f); });
    b.To(10.0f, 1.0f);
    Frame(0.0f);

    EXPECT_EQ(tweens.KillAll(true), 2);
    EXPECT_EQ(a.value, 10.0f);
    EXPECT_EQ(b.value, 10.0f);
    EXPECT_TRUE(lateTween.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenEngineTest, TweensUpdateInTheOrderTheyWereCreated) {
    std::vector<std::string> order;
    auto logged = [&](const std::string& name) {
        // The name is captured by copy because the parameter is gone by the time the engine calls
        // the setter. Each frame calls every setter once, so two frames log the three names twice.
        return Tween::Value(0.0f, 1.0f, 1.0f, [&order, name](float) { order.push_back(name); });
    };
    logged("first");
    logged("second");
    logged("third");
    Frame(0.0f);
    Frame(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third", "first", "second", "third"}));
}

TEST_F(TweenEngineTest, TweenStartedByACallbackTakesItsFirstStepInTheSameUpdate) {
    Probe first, second;
    second.value = 3.0f;
    first.To(1.0f, 0.5f).OnComplete([&] { second.To(13.0f, 1.0f); });
    Frame(0.0f);

    Frame(0.5f);  // the first ends; the second starts here, on its start value
    // The new tween joins the update already in progress but plays none of its time, so only its
    // start value is written.
    EXPECT_EQ(second.writes, std::vector<float>{3.0f});
    Frame(0.5f);
    // Half of the 10 units between 3 and 13, added to 3.
    EXPECT_FLOAT_EQ(second.value, 8.0f);
}

TEST_F(TweenEngineTest, ACallbackMayKillItsOwnTween) {
    Probe probe;
    int completions = 0;
    TweenHandle tween;
    // The callback captures the handle variable by reference. It is assigned before the first
    // frame runs, so it already refers to this tween when the callback needs it.
    tween = probe.To(10.0f, 1.0f)
                .OnUpdate([&] {
                    if (probe.value >= 5.0f)
                        tween.Kill();
                })
                .OnComplete([&] { ++completions; });
    Frame(0.0f);
    Frame(0.5f);
    // Left alive, the tween would reach 10 and complete in this frame. Killed from its own update
    // at 5, it must do neither.
    Frame(0.5f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FLOAT_EQ(probe.value, 5.0f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenEngineTest, LinkedTweenDiesSilentlyWithItsOwner) {
    LifetimeOwner owner;
    Probe probe;
    int callbacks = 0;
    TweenHandle tween = probe.To(10.0f, 1.0f)
                            .SetLink(owner.Get())
                            .OnComplete([&] { ++callbacks; })
                            .OnKill([&] { ++callbacks; })
                            .OnUpdate([&] { ++callbacks; });
    Frame(0.0f);
    Frame(0.5f);
    // OnUpdate has already raised the counter by now, so later checks compare with this snapshot
    // rather than with zero.
    int callbacksWhileAlive = callbacks;
    size_t writesWhileAlive = probe.writes.size();

    owner.End();
    EXPECT_FALSE(tween.IsActive());  // at once, before any update
    // Neither the end value nor OnComplete may come through once the owner has ended.
    tween.Complete();
    Frame(0.5f);
    Frame(0.5f);
    EXPECT_EQ(probe.writes.size(), writesWhileAlive);
    EXPECT_EQ(callbacks, callbacksWhileAlive);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenEngineTest, PausedTweenHoldsItsPlaceUntilPlayedAgain) {
    Probe probe;
    TweenHandle tween = probe.To(10.0f, 1.0f);
    Frame(0.0f);
    Frame(0.25f);
    tween.Pause();
    // Active and playing are separate states: a paused tween still exists and is not playing.
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    Frame(0.5f);
    // The 0.5 s that passes during the pause is dropped, not saved up, so playing on for 0.25 s
    // gives 5 rather than 10.
    EXPECT_FLOAT_EQ(probe.value, 2.5f);
    tween.Play();
    Frame(0.25f);
    EXPECT_FLOAT_EQ(probe.value, 5.0f);
    EXPECT_TRUE(tween.IsPlaying());
}

TEST_F(TweenEngineTest, HandlesStaySafeAfterTheTweenIsGone) {
    TweenHandle tween;
    {
        // The tween ends inside this block, so the engine makes no further call through the probe
        // after it is destroyed.
        Probe probe;
        tween = probe.To(1.0f, 0.1f);
        Frame(0.0f);
        Frame(0.1f);
    }
    Frame(0.1f);  // the engine has dropped the tween by now
    TweenHandle copy = tween;
    EXPECT_FALSE(copy.IsActive());
    EXPECT_FALSE(copy.IsPlaying());
    copy.Kill(true);
    // Setters on a dead handle must still return a handle so that chained calls work, and must not
    // attach anything: the callback fails the test if it ever runs.
    copy.SetDelay(1.0f).OnComplete([] { FAIL(); });
    Frame(0.1f);

    TweenHandle empty;
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Elapsed(), 0.0f);
    empty.Complete();
}

TEST_F(TweenEngineTest, WithoutAnActiveEngineNothingPlays) {
    ActiveWorld::Set(nullptr);
    Probe probe;
    TweenHandle tween = probe.To(10.0f, 1.0f);
    EXPECT_FALSE(tween.IsActive());
    // With the world active again, the frames below show that the tween was refused when it was
    // created, not held back until an engine appeared.
    ActiveWorld::Set(&activeWorld.Get());
    Frame(0.0f);
    Frame(1.0f);
    EXPECT_TRUE(probe.writes.empty());
}

TEST_F(TweenEngineTest, DestroyedEngineIsNoLongerRegisteredAndItsHandlesGoInactive) {
    TweenHandle tween;
    {
        TweenEngine local;
        // Locals are destroyed in reverse order: first the probe, then the registration, then the
        // engine. The service is therefore withdrawn while the engine still exists. No frame runs
        // in this block, so the tween's callbacks never touch the destroyed probe.
        ServiceRegistration registration = activeWorld.Get().GetServices().Provide(local);
        Probe probe;
        tween = probe.To(1.0f, 1.0f);
        EXPECT_TRUE(tween.IsActive());
    }
    EXPECT_EQ(activeWorld.Get().GetServices().Find<TweenEngine>(), nullptr);
    // The handle outlives its engine, so asking it for its state must not reach into the destroyed
    // object.
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenEngineTest, ZeroDurationTweenLandsOnItsEndInItsFirstStep) {
    Probe probe;
    bool completed = false;
    probe.To(3.0f, 0.0f).OnComplete([&] { completed = true; });
    // Even a frame of no time is enough: with no duration to play, the first step writes the end
    // value instead of the start and completes.
    Frame(0.0f);
    EXPECT_EQ(probe.value, 3.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenEngineTest, FromPlaysFromTheGivenValueBackToTheCurrentOne) {
    float alpha = 1.0f;
    Tween::From([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    Frame(0.0f);
    // The first step jumps alpha from 1 to the given 0. The 1 must be read as the end value before
    // that write, or the tween would have nowhere to return to.
    EXPECT_EQ(alpha, 0.0f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(alpha, 0.25f);
    Frame(0.75f);
    EXPECT_EQ(alpha, 1.0f);
}

TEST_F(TweenEngineTest, RelativeEndCountsFromTheStartValue) {
    Vector3 position{1.0f, 2.0f, 3.0f};
    Tween::To([&] { return position; }, [&](const Vector3& p) { position = p; }, Vector3{0.0f, 5.0f, 0.0f},
              1.0f)
        .SetRelative();
    Frame(0.0f);
    Frame(1.0f);
    // The end is added component by component: y goes from 2 to 7, while x and z gain 0. Checking
    // only at the end keeps the default ease out of the result.
    EXPECT_EQ(position, (Vector3{1.0f, 7.0f, 3.0f}));
}

TEST_F(TweenEngineTest, VectorsAndColoursBlendComponentWise) {
    Vector2 offset;
    Color tint = Color::Black();
    Tween::To([&] { return offset; }, [&](Vector2 v) { offset = v; }, Vector2{2.0f, -4.0f}, 1.0f)
        .SetEase(Ease::Linear);
    Tween::To([&] { return tint; }, [&](const Color& c) { tint = c; }, Color{1.0f, 0.5f, 0.0f, 0.0f}, 1.0f)
        .SetEase(Ease::Linear);
    Frame(0.0f);
    Frame(0.5f);
    // Exact comparison works because these halves have exact float representations.
    EXPECT_EQ(offset, (Vector2{1.0f, -2.0f}));
    // Alpha blends like the other channels: black starts at alpha 1 and the end is 0, so half way
    // gives 0.5.
    EXPECT_EQ(tint, (Color{0.5f, 0.25f, 0.0f, 0.5f}));
}

TEST_F(TweenEngineTest, RotationsTurnAlongTheArcAndOvershootWithBack) {
    Quaternion rotation = Quaternion::Identity();
    float largestAngle = 0.0f;
    Tween::To([&] { return rotation; }, [&](const Quaternion& q) { rotation = q; },
              Quaternion::AngleAxis(90.0f, Vector3::Up()), 1.0f)
        .SetEase(Ease::Linear);
    Frame(0.0f);
    Frame(0.5f);
    Quaternion halfWay = Quaternion::AngleAxis(45.0f, Vector3::Up());
    // Half the time at linear ease has to give half the angle, 45 of the 90 degrees.
    EXPECT_NEAR(Quaternion::Dot(rotation, halfWay), 1.0f, 1e-5f);

    Quaternion overshooting = Quaternion::Identity();
    Tween::To([&] { return overshooting; }, [&](const Quaternion& q) { overshooting = q; },
              Quaternion::AngleAxis(90.0f, Vector3::Up()), 1.0f)
        .SetEase(Ease::OutBack)
        .OnUpdate([&] {
            // The overshoot happens in the middle of play and is gone by the end, so the largest
            // angle is tracked at every update.
            largestAngle = std::max(largestAngle, Quaternion::Angle(Quaternion::Identity(), overshooting));
        });
    // The first of the 21 frames only applies the start value; the other 20 play 20 x 0.05 = 1 s.
    for (int i = 0; i < 21; ++i)
        Frame(0.05f);
    // Passing 90 degrees shows that eased progress above 1 carries the rotation beyond its end
    // instead of being clamped. The next check makes sure that it still settles on 90.
    EXPECT_GT(largestAngle, 95.0f);
    EXPECT_NEAR(Quaternion::Angle(overshooting, Quaternion::AngleAxis(90.0f, Vector3::Up())), 0.0f, 0.1f);
}

}  // namespace
}  // namespace engine
