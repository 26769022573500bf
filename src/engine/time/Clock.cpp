#include "engine/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Clock::BeginFrame(float realDeltaTime) {
    if (!std::isfinite(realDeltaTime) || realDeltaTime < 0.0f)
        realDeltaTime = 0.0f;
    unscaledDeltaTime_ = std::min(realDeltaTime, kMaximumDeltaTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    realTime_ += unscaledDeltaTime_;
    gameTime_ += deltaTime_;
    ++frameCount_;
}

void Clock::SetFixedDeltaTime(float seconds) {
    if (std::isfinite(seconds) && seconds > 0.0f)
        fixedDeltaTime_ = seconds;
}

void Clock::SetTimeScale(float scale) {
    if (std::isfinite(scale) && scale >= 0.0f)
        timeScale_ = scale;
}

}  // namespace engine
