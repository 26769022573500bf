#pragma once

#include <gtest/gtest.h>

#include "engine/core/Lifetime.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine::testing {

// A scheduler driven at a fixed 60 frames per second, with frame numbers starting at 1 for the first
// Step. Routines started before the first Step see frame 0.
class RoutineTest : public ::testing::Test {
protected:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    // One frame: the game time is the real time times the game speed, as the frame clock computes it.
    void Step(float timeScale = 1.0f) {
        ++frame_;
        scheduler_.Update(kFrameTime * timeScale, kFrameTime);
    }
    void StepFrames(int count, float timeScale = 1.0f) {
        for (int i = 0; i < count; ++i)
            Step(timeScale);
    }

    RoutineHandle Start(Routine routine) { return scheduler_.Start(owner_.Get(), std::move(routine)); }

    RoutineScheduler scheduler_;
    LifetimeOwner owner_;
    int frame_ = 0;
};

}  // namespace engine::testing
