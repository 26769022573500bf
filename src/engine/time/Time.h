#pragma once

#include <cstdint>

#include "engine/time/Clock.h"

namespace engine {

// The current frame's clocks for game code; zero when no clock runs (plain unit tests).
struct Time {
    static float DeltaTime() { return Clock::Current() ? Clock::Current()->DeltaTime() : 0.0f; }
    static float UnscaledDeltaTime() {
        return Clock::Current() ? Clock::Current()->UnscaledDeltaTime() : 0.0f;
    }
    static float FixedDeltaTime() {
        return Clock::Current() ? Clock::Current()->FixedDeltaTime() : Clock::kDefaultFixedDeltaTime;
    }
    static bool InFixedStep() { return Clock::Current() && Clock::Current()->InFixedStep(); }
    static float TimeScale() { return Clock::Current() ? Clock::Current()->TimeScale() : 1.0f; }
    static void SetTimeScale(float scale) {
        if (Clock::Current())
            Clock::Current()->SetTimeScale(scale);
    }
    static double GameTime() { return Clock::Current() ? Clock::Current()->GameTime() : 0.0; }
    static double RealtimeSinceStartup() {
        return Clock::Current() ? Clock::Current()->RealtimeSinceStartup() : 0.0;
    }
    static int64_t FrameCount() { return Clock::Current() ? Clock::Current()->FrameCount() : 0; }
};

}  // namespace engine
