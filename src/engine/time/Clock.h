#pragma once

#include <cstdint>

namespace engine {

// The frame's clocks, fixed when the frame begins.
//
// Real time is what the frontend measured, capped per frame. The engine clock runs real time times its own
// time scale, which stays 1 while the game runs and is 0 while it is paused: frame time, the fixed physics
// steps, navigation agents and animators run on it, whatever the game speed. The game-time clock runs the
// engine clock times the game-time scale, which the game sets to its game speed every frame: waits of
// "seconds of game time" (routine waits, delayed destroys) run on it, so they shorten at fast-forward and
// hold while the game is paused. Tweens follow a global scale of their own (TweenEngine::SetTimeScale).
// A scale set during a frame applies from the next frame on.
class Clock {
public:
    static constexpr float kDefaultFixedDeltaTime = 1.0f / 50.0f;
    // A frame longer than this (a debugger pause, a slow load) counts as this long.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Starts a new frame of `realDeltaTime` seconds.
    void BeginFrame(float realDeltaTime);

    // The engine clock's frame time: "the frame time" of the game's rules, unscaled by the game speed.
    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    // The game-time clock's frame time.
    float GameDeltaTime() const { return gameDeltaTime_; }
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float seconds);
    // True while the frame runs its fixed physics steps (FixedUpdate and the physics world's step).
    bool InFixedStep() const { return inFixedStep_; }
    void SetInFixedStep(bool running) { inFixedStep_ = running; }

    // The engine clock's own scale: 1 while running, 0 while paused. The game speed never goes here.
    float TimeScale() const { return timeScale_; }
    // The game speed as the game-time clock follows it; 1 until the game sets it.
    float GameTimeScale() const { return gameTimeScale_; }
    // Negative or non-finite scales are refused (the scale stays as it was).
    void SetTimeScale(float scale);
    void SetGameTimeScale(float scale);

    // Seconds since start-up on each clock: the engine clock, the game-time clock and real time.
    double ElapsedTime() const { return elapsedTime_; }
    double GameTime() const { return gameTime_; }
    double RealtimeSinceStartup() const { return realTime_; }
    int64_t FrameCount() const { return frameCount_; }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float gameDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = kDefaultFixedDeltaTime;
    float timeScale_ = 1.0f;
    float gameTimeScale_ = 1.0f;
    bool inFixedStep_ = false;
    double elapsedTime_ = 0.0;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    int64_t frameCount_ = 0;
};

}  // namespace engine
