/*
 * Derives the frame times in a chain, real to engine to game, and adds each to its own running
 * total; the setters ignore unusable values.
 */
#include "engine/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool IsValidScale(float scale) {
    return std::isfinite(scale) && scale >= 0.0f;
}
}  // namespace

void Clock::BeginFrame(float realDeltaTime) {
    if (!std::isfinite(realDeltaTime) || realDeltaTime < 0.0f)
        realDeltaTime = 0.0f;
    // A 0.5 s frame is capped to 1/3 s; with scales 1 and 2 it gives 1/3 s engine and 2/3 s game
    // time.
    unscaledDeltaTime_ = std::min(realDeltaTime, kMaximumDeltaTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    gameDeltaTime_ = deltaTime_ * gameTimeScale_;
    realTime_ += unscaledDeltaTime_;
    elapsedTime_ += deltaTime_;
    gameTime_ += gameDeltaTime_;
    ++frameCount_;
}

void Clock::SetFixedDeltaTime(float seconds) {
    if (std::isfinite(seconds) && seconds > 0.0f)
        fixedDeltaTime_ = seconds;
}

void Clock::SetTimeScale(float scale) {
    if (IsValidScale(scale))
        timeScale_ = scale;
}

void Clock::SetGameTimeScale(float scale) {
    if (IsValidScale(scale))
        gameTimeScale_ = scale;
}

}  // namespace engine
