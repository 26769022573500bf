#pragma once

#include <gtest/gtest.h>

#include "engine/tween/TweenEngine.h"

namespace engine {

// A current tween engine for the test, advanced frame by frame.
class TweenTestFixture : public testing::Test {
protected:
    void SetUp() override { TweenEngine::SetCurrent(&tweens); }
    void TearDown() override { TweenEngine::SetCurrent(nullptr); }

    // One frame with the game running at normal speed.
    void Frame(float seconds) { tweens.Update(seconds, seconds); }

    TweenEngine tweens;
};

}  // namespace engine
