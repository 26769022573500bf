#pragma once

#include <gtest/gtest.h>

#include "engine/core/ActiveTestWorld.h"
#include "engine/tween/TweenEngine.h"

namespace engine {

// A tween engine serving the active world for the test, advanced frame by frame.
class TweenTestFixture : public ::testing::Test {
protected:
    void SetUp() override { activeWorld.Serve(tweens); }

    // One frame with the game running at normal speed.
    void Frame(float seconds) { tweens.Update(seconds, seconds); }

    TweenEngine tweens;
    testing::ActiveTestWorld activeWorld;
};

}  // namespace engine
