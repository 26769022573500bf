#pragma once

#include <cstdint>

#include "engine/time/Clock.h"

namespace engine {

// The current frame's clocks for game code (see Clock for which clock runs what); zero when no clock runs
// (plain unit tests).
struct Time {
    static float DeltaTime() { return Clock::Current() ? Clock::Current()->DeltaTime() : 0.0f; }
    static float UnscaledDeltaTime() {
        return Clock::Current() ? Clock::Current()->UnscaledDeltaTime() : 0.0f;
    }
    static float GameDeltaTime() { return Clock::Current() ? Clock::Current()->GameDeltaTime() : 0.0f; }
    static float FixedDeltaTime() {
        return Clock::Current() ? Clock::Current()->FixedDeltaTime() : Clock::kDefaultFixedDeltaTime;
    }
    static bool InFixedStep() { return Clock::Current() && Clock::Current()->InFixedStep(); }
    // The engine clock's own scale (0 pauses the game); the game speed goes to SetGameTimeScale.
    static float TimeScale() { return Clock::Current() ? Clock::Current()->TimeScale() : 1.0f; }
    static void SetTimeScale(float scale) {
        if (Clock::Current())
            Clock::Current()->SetTimeScale(scale);
    }
    static float GameTimeScale() { return Clock::Current() ? Clock::Current()->GameTimeScale() : 1.0f; }
    static void SetGameTimeScale(float scale) {
        if (Clock::Current())
            Clock::Current()->SetGameTimeScale(scale);
    }
    static double ElapsedTime() { return Clock::Current() ? Clock::Current()->ElapsedTime() : 0.0; }
    static double GameTime() { return Clock::Current() ? Clock::Current()->GameTime() : 0.0; }
    static double RealtimeSinceStartup() {
        return Clock::Current() ? Clock::Current()->RealtimeSinceStartup() : 0.0;
    }
    static int64_t FrameCount() { return Clock::Current() ? Clock::Current()->FrameCount() : 0; }
};

}  // namespace engine
