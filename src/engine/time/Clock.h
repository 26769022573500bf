#pragma once

#include <cstdint>

namespace engine {

// The frame clocks. Real time is what the frontend measured; game time is real time times the global
// time scale (the game speed). The fixed physics step runs on real time.
class Clock {
public:
    static constexpr float kDefaultFixedDeltaTime = 1.0f / 50.0f;
    // A frame longer than this (a debugger pause, a slow load) counts as this long.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Starts a new frame of `realDeltaTime` seconds.
    void BeginFrame(float realDeltaTime);

    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float seconds);
    // True while the frame runs its fixed physics steps (FixedUpdate and the physics world's step).
    bool InFixedStep() const { return inFixedStep_; }
    void SetInFixedStep(bool running) { inFixedStep_ = running; }
    float TimeScale() const { return timeScale_; }
    // Negative or non-finite scales are refused (the scale stays as it was).
    void SetTimeScale(float scale);
    double GameTime() const { return gameTime_; }
    double RealtimeSinceStartup() const { return realTime_; }
    int64_t FrameCount() const { return frameCount_; }

    static Clock* Current() { return current_; }
    static void SetCurrent(Clock* clock) { current_ = clock; }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = kDefaultFixedDeltaTime;
    float timeScale_ = 1.0f;
    bool inFixedStep_ = false;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    int64_t frameCount_ = 0;

    static inline Clock* current_ = nullptr;
};

}  // namespace engine
