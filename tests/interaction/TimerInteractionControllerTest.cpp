/*
 * Checks when a timed zone takes its steps, counting engine frames instead of measuring time.
 * SteppingZone records the frame number of each interaction and step, and Stay() turns these into
 * seconds since the stay's first interacting frame. The stay is still running when Stay() returns,
 * so Leave() has to close it before another one starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "interaction/TimerInteractionController.h"

namespace crownfield {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Notes the frames in which it interacts and steps.
class SteppingZone : public TimerInteractionController {
public:
    std::vector<int64_t> interactFrames;
    std::vector<int64_t> stepFrames;
    bool canStep = true;

protected:
    bool CanStepInteraction() override { return canStep; }
    void OnStepInteraction() override { stepFrames.push_back(engine::Time::FrameCount()); }
    void OnInteraction() override {
        interactFrames.push_back(engine::Time::FrameCount());
        TimerInteractionController::OnInteraction();
    }
};

class TimerInteractionControllerTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Step(kFrame);
    }
    // Starts a stay and runs it for `seconds`; answers the step times, counted from its first frame in
    // Interacting.
    std::vector<float> Stay(float seconds) {
        // Without clearing, front() would be the first frame of an earlier stay. It is read once
        // per recorded step, so a stay without steps gives an empty list.
        zone.interactFrames.clear();
        zone.stepFrames.clear();
        zone.Interact();
        Frames(static_cast<int>(seconds / kFrame + 0.5f));
        std::vector<float> times;
        for (int64_t frame : zone.stepFrames)
            times.push_back(static_cast<float>(frame - zone.interactFrames.front()) * kFrame);
        return times;
    }
    void Leave() {
        zone.EndInteraction();
        Frames(1);
    }
    // When the steps start coming every frame.
    static float EveryFrameFrom(const std::vector<float>& times) {
        // Walks back from the last step to the latest gap wider than one and a half frames and
        // answers the step that ends it. The extra half frame keeps float error from making a
        // one-frame gap look wide. The list must not be empty, as size() - 1 would wrap around;
        // the caller asserts its size first.
        for (size_t i = times.size() - 1; i > 0; --i) {
            if (times[i] - times[i - 1] > 1.5f * kFrame)
                return times[i];
        }
        return times.front();
    }

    engine::Engine engine;
    SteppingZone& zone = engine.GetWorld().CreateObject("Zone").AddComponent<SteppingZone>();
};

TEST_F(TimerInteractionControllerTest, StepsComeFasterTheLongerTheHeroStays) {
    const std::vector<float> first = Stay(4.0f);
    ASSERT_GE(first.size(), 10u);
    EXPECT_NEAR(first[0], 0.58f, 0.01f);  // the very first stay starts from timeout 0
    Leave();

    const std::vector<float> later = Stay(4.0f);
    ASSERT_GE(later.size(), 10u);
    // This stay does not begin at timeout 0, so its first step comes about two frames sooner than
    // the 0.58 s above.
    EXPECT_NEAR(later[0], 0.55f, 0.01f);
    EXPECT_NEAR(later[9], 1.87f, 0.01f);
    EXPECT_NEAR(EveryFrameFrom(later), 2.6f, 0.03f);
    EXPECT_GT(later.back(), 3.9f);
}

TEST_F(TimerInteractionControllerTest, TheTimeoutPercentRunsFromTheStartOfAStayToFullSpeed) {
    zone.Interact();
    Frames(2);
    // About -1/9: the very first stay begins below the timeout range, and the percentage is not
    // clamped at 0.
    EXPECT_NEAR(zone.CurrentTimeoutPercent(), -0.111f, 0.001f);
    Frames(200);
    EXPECT_FLOAT_EQ(zone.CurrentTimeoutPercent(), 1.0f);

    Leave();
    // Leaving puts the timeout at the start of its range, which reads as 0 and not as the negative
    // value of a first stay.
    EXPECT_FLOAT_EQ(zone.CurrentTimeoutPercent(), 0.0f);
}

TEST_F(TimerInteractionControllerTest, AnEmptyTimeoutRangeCountsAsFullSpeed) {
    // With both ends equal, the share of the range would be a division by zero; the zone answers 1
    // instead, during the stay and after it.
    zone.minTimeout = 0.5f;
    zone.maxTimeout = 0.5f;
    zone.Interact();
    Frames(2);
    EXPECT_FLOAT_EQ(zone.CurrentTimeoutPercent(), 1.0f);
    Leave();
    EXPECT_FLOAT_EQ(zone.CurrentTimeoutPercent(), 1.0f);
}

TEST_F(TimerInteractionControllerTest, AZoneThatCannotStepEndsItselfInThatFrame) {
    zone.canStep = false;
    zone.Interact();
    Frames(3);
    EXPECT_EQ(zone.interactFrames.size(), 1u);
    EXPECT_EQ(zone.GetInteractionState(), InteractionState::End);
    Frames(1);
    EXPECT_EQ(zone.GetInteractionState(), InteractionState::None);
    EXPECT_TRUE(zone.stepFrames.empty());
}

// The steps add the frame time: the game speed, which the tweens and the game-time clock follow, does not
// reach them.
TEST_F(TimerInteractionControllerTest, TheStepsAddTheFrameTimeWhateverTheGameSpeed) {
    engine.GetClock().SetGameTimeScale(2.0f);
    engine.Tweens().SetTimeScale(2.0f);
    // Uses up the first stay, with its different start, so that the next can be held against the
    // 0.55 s of normal speed. Steps that followed the doubled clocks would come sooner.
    Stay(4.0f);
    Leave();
    const std::vector<float> fast = Stay(1.0f);
    ASSERT_FALSE(fast.empty());
    EXPECT_NEAR(fast[0], 0.55f, 0.01f);
}

}  // namespace
}  // namespace crownfield
