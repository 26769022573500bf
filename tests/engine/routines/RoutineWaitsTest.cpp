/*
 * Pins down in which frame a waiting routine gets control back. Small coroutines copy the
 * fixture's frame counter into a test's local variable as soon as they resume, and the test
 * compares that number with the one worked out by hand. The coroutines hold references to those
 * locals and to the frame counter, so the variables must stay alive as long as the routine can
 * still run. Tests on the plain fixture step the scheduler alone, while the clocked ones split a
 * frame into its beginning and its routine pass to start routines in between.
 */
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RoutineTestFixture.h"
#include "engine/routines/Routine.h"
#include "engine/time/Clock.h"

namespace engine::testing {
namespace {

// Frame numbers count up from 0, so -1 can't be mistaken for a real frame; it stays in place when
// a routine hasn't resumed.
constexpr int kNever = -1;

enum class Clocks { Game, Real };

// The frame is read after the wait through a reference, so it is the frame of the resumption and
// not that of the start.
Routine ResumeAfterSeconds(Clocks clock, float seconds, const int& frame, int& resumedAt) {
    if (clock == Clocks::Game) {
        co_await WaitForSeconds(seconds);
    } else {
        co_await WaitForSecondsRealtime(seconds);
    }
    resumedAt = frame;
}

struct TimedWaitCase {
    std::string name;
    Clocks clock;
    float seconds;
    float timeScale;
    int expectedFrame;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const TimedWaitCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class TimedWaitTest : public RoutineTest, public ::testing::WithParamInterface<TimedWaitCase> {};

// The routine starts at frame 0, so n steps give it n/60 s of real time, or that times the scale
// in game time. The 120 steps are twice the longest wait that is expected to end.
TEST_P(TimedWaitTest, ResumesInTheFirstFrameWhoseTimeReachesTheWait) {
    const TimedWaitCase& wait = GetParam();
    int resumedAt = kNever;
    Start(ResumeAfterSeconds(wait.clock, wait.seconds, frame_, resumedAt));
    StepFrames(120, wait.timeScale);
    EXPECT_EQ(resumedAt, wait.expectedFrame);
}

// At tenfold speed a step is worth 1/6 s of game time, so a second takes 6 frames and a tenth is
// over after the first. A paused game adds zero per step and the wait never ends, while the real
// clock goes on.
INSTANTIATE_TEST_SUITE_P(
    FixedSixtiethStep, TimedWaitTest,
    ::testing::Values(TimedWaitCase{"GameSecondAtNormalSpeed", Clocks::Game, 1.0f, 1.0f, 60},
                      TimedWaitCase{"GameSecondAtTenfoldSpeed", Clocks::Game, 1.0f, 10.0f, 6},
                      TimedWaitCase{"GameTenthAtNormalSpeed", Clocks::Game, 0.1f, 1.0f, 6},
                      TimedWaitCase{"GameTenthAtTenfoldSpeedTakesOneFrame", Clocks::Game, 0.1f, 10.0f, 1},
                      TimedWaitCase{"GameSecondWhilePausedNeverEnds", Clocks::Game, 1.0f, 0.0f, kNever},
                      TimedWaitCase{"ZeroSecondsStillWaitsForTheNextFrame", Clocks::Game, 0.0f, 1.0f, 1},
                      TimedWaitCase{"RealSecondAtNormalSpeed", Clocks::Real, 1.0f, 1.0f, 60},
                      TimedWaitCase{"RealSecondIgnoresTenfoldSpeed", Clocks::Real, 1.0f, 10.0f, 60},
                      TimedWaitCase{"RealHalfSecondIgnoresPause", Clocks::Real, 0.5f, 0.0f, 30}),
    [](const ::testing::TestParamInfo<TimedWaitCase>& info) { return info.param.name; });

TEST_F(RoutineTest, FrameTimesThatFallShortOnlyByRoundingStillReachTheWait) {
    // Three float tenths add up to a hair less than the float 0.3.
    int resumedAt = kNever;
    Start(ResumeAfterSeconds(Clocks::Game, 0.3f, frame_, resumedAt));
    // Step is fixed at a sixtieth, so this loop advances the frame and the scheduler itself. The
    // fourth turn makes a wait that misses by rounding show up as 4 instead of 3.
    for (int i = 0; i < 4; ++i) {
        ++frame_;
        scheduler_.Update(0.1f, 0.1f);
    }
    EXPECT_EQ(resumedAt, 3);
}

// The frame is noted before the wait, so the first entry is made while Start is still running, and
// one more wait follows the last entry.
Routine PaySteps(int steps, float interval, const int& frame, std::vector<int>& paidAt) {
    for (int step = 0; step < steps; ++step) {
        paidAt.push_back(frame);
        co_await WaitForSeconds(interval);
    }
}

TEST_F(RoutineTest, EachWaitCountsFromTheFrameThePreviousOneResumed) {
    std::vector<int> paidAt;
    Start(PaySteps(4, 0.1f, frame_, paidAt));
    StepFrames(30);
    // A tenth of a second is 6 frames, and each new wait begins in the frame that ended the one
    // before: 0, 6, 12, 18.
    EXPECT_EQ(paidAt, (std::vector<int>{0, 6, 12, 18}));
}

// Counts before it waits, so the total is one for the start plus one for each resumption. It never
// returns by itself.
Routine CountFrames(int& resumes) {
    for (;;) {
        ++resumes;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, NextFrameResumesOncePerPass) {
    int resumes = 0;
    Start(CountFrames(resumes));
    // Start runs the body up to its first co_await, so the count is 1 before any frame has passed.
    EXPECT_EQ(resumes, 1);
    StepFrames(3);
    EXPECT_EQ(resumes, 4);
}

// Calls back into the scheduler while that is in the middle of its pass.
Routine StartCounterNextFrame(RoutineScheduler& scheduler, Lifetime owner, int& resumes) {
    co_await NextFrame();
    scheduler.Start(owner, CountFrames(resumes));
}

// The first step resumes the outer routine, which starts the counter and brings it to 1. If the
// running pass also picked up the newcomer, the count would already be 2.
TEST_F(RoutineTest, RoutineStartedDuringAPassWaitsForTheNextPass) {
    int resumes = 0;
    Start(StartCounterNextFrame(scheduler_, owner_.Get(), resumes));
    Step();
    EXPECT_EQ(resumes, 1);
    Step();
    EXPECT_EQ(resumes, 2);
}

// With a frame clock running, the scheduler tells a routine started by a frame's per-frame updates (before
// that frame's routine pass) from one started after the pass; both resume in the next frame.
class ClockedRoutineTest : public RoutineTest {
protected:
    ClockedRoutineTest() { scheduler_.SetFrameClock(&clock_); }

    // Opens a frame without running the routines, which leaves a gap for a test to act as a
    // per-frame update.
    void BeginFrame() {
        ++frame_;
        clock_.BeginFrame(kFrameTime);
    }
    void RoutinePass() { scheduler_.Update(clock_.GameDeltaTime(), clock_.UnscaledDeltaTime()); }

    Clock clock_;
};

// Started in frame 1 ahead of its pass, the routine must sit that pass out: the count stays 1 and
// becomes 2 in frame 2.
TEST_F(ClockedRoutineTest, NextFrameFromAPerFrameUpdateSkipsTheSameFramesPass) {
    int resumes = 0;
    BeginFrame();
    Start(CountFrames(resumes));
    RoutinePass();
    EXPECT_EQ(resumes, 1);
    BeginFrame();
    RoutinePass();
    EXPECT_EQ(resumes, 2);
}

// Here frame 1's pass is already over, so the pass of frame 2 must not be skipped as well.
TEST_F(ClockedRoutineTest, NextFrameAfterTheFramesPassResumesInTheNextFrame) {
    int resumes = 0;
    BeginFrame();
    RoutinePass();
    Start(CountFrames(resumes));
    BeginFrame();
    RoutinePass();
    EXPECT_EQ(resumes, 2);
}

TEST_F(ClockedRoutineTest, WaitForSecondsFromAPerFrameUpdateCountsOnlyLaterFrames) {
    int resumedAt = kNever;
    BeginFrame();
    Start(ResumeAfterSeconds(Clocks::Game, 0.1f, frame_, resumedAt));
    // Frame 1 is already open, so each turn runs the pass first. Frame 1's own pass doesn't count
    // towards the tenth; frames 2 to 7 supply the six sixtieths.
    for (int i = 0; i < 10; ++i) {
        RoutinePass();
        BeginFrame();
    }
    EXPECT_EQ(resumedAt, 7);
}

enum class Condition { Until, While };

Routine ResumeOnCondition(Condition kind, const bool& flag, const int& frame, int& resumedAt) {
    // Captured by reference, so each poll sees the flag as it is then; a copy would never notice
    // the flip.
    auto isSet = [&flag] { return flag; };
    if (kind == Condition::Until) {
        co_await WaitUntil(isSet);
    } else {
        co_await WaitWhile(isSet);
    }
    resumedAt = frame;
}

struct ConditionCase {
    std::string name;
    Condition kind;
    bool initialFlag;
    int expectedFrame;  // the flag flips before frame 3's pass
};

void PrintTo(const ConditionCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class ConditionWaitTest : public RoutineTest, public ::testing::WithParamInterface<ConditionCase> {};

// Passes 1 and 2 see the initial flag and pass 3 the flipped one. A condition met from the
// beginning doesn't suspend, so frame 0 is recorded inside Start and the later flip has no effect.
TEST_P(ConditionWaitTest, ResumesInThePassThatSeesTheCondition) {
    const ConditionCase& wait = GetParam();
    bool flag = wait.initialFlag;
    int resumedAt = kNever;
    Start(ResumeOnCondition(wait.kind, flag, frame_, resumedAt));
    StepFrames(2);
    flag = !flag;
    StepFrames(3);
    EXPECT_EQ(resumedAt, wait.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(
    FlagFlipsAtFrameThree, ConditionWaitTest,
    ::testing::Values(ConditionCase{"UntilBecomesTrue", Condition::Until, false, 3},
                      ConditionCase{"UntilAlreadyTrueGoesOnAtOnce", Condition::Until, true, 0},
                      ConditionCase{"WhileStopsHolding", Condition::While, true, 3},
                      ConditionCase{"WhileNotHoldingGoesOnAtOnce", Condition::While, false, 0}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return info.param.name; });

Routine CatchConditionFailure(const bool& failNow, std::string& caught) {
    try {
        co_await WaitUntil([&failNow]() -> bool {
            if (failNow)
                throw std::runtime_error("hero vanished");
            return false;
        });
    } catch (const std::runtime_error& error) {
        caught = error.what();
    }
}

// The first step polls without a failure and leaves the routine waiting. In the second the
// exception surfaces at the co_await, inside the routine's own try block, after which the body
// runs to its end.
TEST_F(RoutineTest, ConditionThatThrowsWhilePolledRaisesAtTheAwait) {
    bool failNow = false;
    std::string caught;
    const RoutineHandle routine = Start(CatchConditionFailure(failNow, caught));
    Step();
    EXPECT_TRUE(routine.IsRunning());
    failNow = true;
    Step();
    EXPECT_EQ(caught, "hero vanished");
    EXPECT_FALSE(routine.IsRunning());
}

}  // namespace
}  // namespace engine::testing
