#pragma once

#include <cstdint>

#include "engine/core/ActiveWorld.h"
#include "engine/time/Clock.h"

namespace engine {

// The frame clocks of the running engine's world for game code (see ActiveWorld, and Clock for which clock
// runs what); zero when no engine runs (plain unit tests).
struct Time {
    static float DeltaTime() { return Active() ? Active()->DeltaTime() : 0.0f; }
    static float UnscaledDeltaTime() {
        return Active() ? Active()->UnscaledDeltaTime() : 0.0f;
    }
    static float GameDeltaTime() { return Active() ? Active()->GameDeltaTime() : 0.0f; }
    static float FixedDeltaTime() {
        return Active() ? Active()->FixedDeltaTime() : Clock::kDefaultFixedDeltaTime;
    }
    static bool InFixedStep() { return Active() && Active()->InFixedStep(); }
    // The engine clock's own scale (0 pauses the game); the game speed goes to SetGameTimeScale.
    static float TimeScale() { return Active() ? Active()->TimeScale() : 1.0f; }
    static void SetTimeScale(float scale) {
        if (Clock* clock = Active())
            clock->SetTimeScale(scale);
    }
    static float GameTimeScale() { return Active() ? Active()->GameTimeScale() : 1.0f; }
    static void SetGameTimeScale(float scale) {
        if (Clock* clock = Active())
            clock->SetGameTimeScale(scale);
    }
    static double ElapsedTime() { return Active() ? Active()->ElapsedTime() : 0.0; }
    static double GameTime() { return Active() ? Active()->GameTime() : 0.0; }
    static double RealtimeSinceStartup() {
        return Active() ? Active()->RealtimeSinceStartup() : 0.0;
    }
    static int64_t FrameCount() { return Active() ? Active()->FrameCount() : 0; }

private:
    static Clock* Active() { return ActiveWorld::Find<Clock>(); }
};

}  // namespace engine
