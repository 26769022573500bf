#include <gtest/gtest.h>

#include <cmath>

#include "autoplay/PlayHabits.h"

namespace crownfield {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The physics steps 50 times a second: at 60 frames a second every sixth frame has no step, and the
// hero does not move in it however fast it walks.
constexpr int kFramesPerStepGap = 6;
constexpr float kWalkSpeed = 3.0f;

// Frames of a hero that stands at `at`, or walks north from it at kWalkSpeed, moving in physics steps.
engine::Vector3 Frames(PlayHabits& habits, engine::Vector3 at, float seconds, bool walking,
                       bool somethingToDo, bool atWork) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
        if (walking && i % kFramesPerStepGap != kFramesPerStepGap - 1)
            at.z += kWalkSpeed * kFrame * kFramesPerStepGap / (kFramesPerStepGap - 1);
        habits.Frame(at, kFrame, somethingToDo, atWork);
    }
    return at;
}

struct StillCase {
    const char* name;
    bool walking;
    bool somethingToDo;
    bool atWork;
    double stillShare;
};

class PlayHabitsStill : public ::testing::TestWithParam<StillCase> {};

TEST_P(PlayHabitsStill, CountsStandingStillOnlyWithSomethingToDoAndNoWorkUnderWay) {
    const StillCase& c = GetParam();
    PlayHabits habits;
    Frames(habits, {}, 2.0f, c.walking, c.somethingToDo, c.atWork);
    EXPECT_NEAR(habits.StillShare(), c.stillShare, 0.01);
    EXPECT_NEAR(habits.BusySeconds(), c.somethingToDo ? 2.0 : 0.0, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayHabitsStill,
                         ::testing::Values(StillCase{"Waiting", false, true, false, 1.0},
                                           StillCase{"AtWork", false, true, true, 0.0},
                                           StillCase{"NothingToDo", false, false, false, 0.0},
                                           StillCase{"WalkingInPhysicsSteps", true, true, false, 0.0}),
                         [](const ::testing::TestParamInfo<StillCase>& info) { return info.param.name; });

TEST(PlayHabits, TheLongestStandStillEndsWhenTheHeroMovesOn) {
    PlayHabits habits;
    engine::Vector3 at = Frames(habits, {}, 1.0f, false, true, false);
    at = Frames(habits, at, 1.0f, true, true, false);
    Frames(habits, at, 0.5f, false, true, false);
    EXPECT_NEAR(habits.LongestStill(), 1.0, PlayHabits::SAMPLE_SECONDS);
    EXPECT_NEAR(habits.StillSeconds(), 1.5, PlayHabits::SAMPLE_SECONDS);
    EXPECT_NEAR(habits.StillShare(), 0.6, 0.05);
}

// A walk along its path measures about 1; one that goes round in circles on the way measures far more.
// Walks given up are counted, and a walk something else cut short is not measured.
TEST(PlayHabits, AWalkIsMeasuredAgainstThePathItSetOutOn) {
    PlayHabits habits;
    habits.WalkStarted(9.0f);
    engine::Vector3 at = Frames(habits, {}, 3.0f, true, true, false);
    habits.WalkArrived();
    EXPECT_EQ(habits.WalksArrived(), 1);
    EXPECT_NEAR(habits.WorstDetour(), 9.0 / (9.0 + PlayHabits::DETOUR_SLACK), 0.05);

    habits.WalkStarted(9.0f);
    for (int i = 0; i < 360; ++i) {  // three times round a circle of 3 across, then on to the end
        const float angle = static_cast<float>(i) * 3.0f * 6.2831853f / 360.0f;
        habits.Frame({at.x + 1.5f * std::sin(angle), 0.0f, at.z + 1.5f - 1.5f * std::cos(angle)}, kFrame,
                     true, false);
    }
    at = Frames(habits, at, 3.0f, true, true, false);
    habits.WalkArrived();
    EXPECT_EQ(habits.WalksArrived(), 2);
    EXPECT_GT(habits.WorstDetour(), 3.0);

    habits.WalkStarted(5.0f);
    Frames(habits, at, 1.0f, true, true, false);
    habits.WalkGivenUp();
    habits.WalkStarted(5.0f);
    habits.WalkDropped();
    habits.WalkArrived();
    EXPECT_EQ(habits.WalksGivenUp(), 1);
    EXPECT_EQ(habits.WalksArrived(), 2) << "an arrival with no walk under way is none";
}

}  // namespace
}  // namespace crownfield
