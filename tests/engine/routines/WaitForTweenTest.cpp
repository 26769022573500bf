/*
 * Checks that a routine waiting for a tween goes on in the first routine pass after the tween has
 * ended, whichever of the two await forms it uses. Each frame runs the routines before the tweens,
 * so the end of a tween in one frame can be noticed by a routine in the next at the earliest.
 */
#include <gtest/gtest.h>

#include "RoutineTestFixture.h"
#include "engine/core/ActiveTestWorld.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"

namespace engine::testing {
namespace {

enum class TweenAwait { Handle, WaitForTween };

// Also used as the suffix of the test names, so the strings may hold only letters, digits and
// underscores.
const char* AwaitName(TweenAwait await) {
    return await == TweenAwait::Handle ? "CoAwaitHandle" : "WaitForTween";
}

void PrintTo(TweenAwait await, std::ostream* out) {
    *out << AwaitName(await);
}

Routine ResumeAfterTween(TweenAwait form, TweenHandle tween, const int& frame, int& resumedAt) {
    if (form == TweenAwait::Handle) {
        co_await tween;
    } else {
        co_await WaitForTween(tween);
    }
    resumedAt = frame;
}

// Routines and tweens in the frame loop's order: the routine pass, then the tweens.
class RoutineAndTweenTest : public RoutineTest {
protected:
    // Tween::To isn't told which engine to use, so tweens_ has to be served in the active world
    // before a tween is made.
    RoutineAndTweenTest() { world_.Serve(tweens_); }

    void StepBoth() {
        Step();
        tweens_.Update(kFrameTime, kFrameTime);
    }
    TweenHandle FadeIn(float seconds) {
        return Tween::To([this] { return alpha_; }, [this](float alpha) { alpha_ = alpha; }, 1.0f, seconds);
    }

    TweenEngine tweens_;
    ActiveTestWorld world_;
    float alpha_ = 0.0f;
};

class AwaitTweenTest : public RoutineAndTweenTest, public ::testing::WithParamInterface<TweenAwait> {};

TEST_P(AwaitTweenTest, ResumesInThePassAfterTheTweenCompleted) {
    const TweenHandle fade = FadeIn(0.25f);
    int resumedAt = -1;
    int tweenEndedAt = -1;
    Start(ResumeAfterTween(GetParam(), fade, frame_, resumedAt));
    for (int i = 0; i < 40; ++i) {
        StepBoth();
        // Keeps the first frame after whose tween update the handle is inactive; later frames
        // leave it alone.
        if (tweenEndedAt < 0 && !fade.IsActive())
            tweenEndedAt = frame_;
    }
    ASSERT_GE(tweenEndedAt, 15) << "a quarter second at 60 frames per second";
    EXPECT_FLOAT_EQ(alpha_, 1.0f);
    EXPECT_EQ(resumedAt, tweenEndedAt + 1);
}

INSTANTIATE_TEST_SUITE_P(BothForms, AwaitTweenTest,
                         ::testing::Values(TweenAwait::Handle, TweenAwait::WaitForTween),
                         [](const ::testing::TestParamInfo<TweenAwait>& info) {
                             return std::string(AwaitName(info.param));
                         });

TEST_F(RoutineAndTweenTest, KilledTweenResumesTheNextPassAndAnEmptyHandleGoesOnAtOnce) {
    TweenHandle fade = FadeIn(10.0f);
    int resumedAt = -1;
    Start(ResumeAfterTween(TweenAwait::Handle, fade, frame_, resumedAt));
    StepBoth();
    StepBoth();
    // Killed between frames 2 and 3. The kill itself doesn't run the routine, which waits for the
    // pass of frame 3.
    fade.Kill();
    EXPECT_EQ(resumedAt, -1);
    StepBoth();
    EXPECT_EQ(resumedAt, 3);

    int resumedOnEmpty = -1;
    // With nothing to wait for, the routine runs through inside Start, while the frame is still 3.
    Start(ResumeAfterTween(TweenAwait::Handle, TweenHandle(), frame_, resumedOnEmpty));
    EXPECT_EQ(resumedOnEmpty, 3);
}

}  // namespace
}  // namespace engine::testing
