#pragma once

#include <cmath>

#include "engine/runtime/Engine.h"

// Stepping an engine through frames the way tests do: whole frames of a fixed real frame time.
namespace support {

// The frame time tests step with unless they say otherwise: 60 frames a second.
inline constexpr float kFrame = 1.0f / 60.0f;

// The whole number of frames closest to `seconds` (so 0.1 s is 6 frames, not 5 from rounding down).
inline int FramesIn(float seconds, float frameTime = kFrame) {
    return static_cast<int>(std::lround(seconds / frameTime));
}

// Steps `frames` frames of `frameTime` real seconds each.
inline void StepFrames(engine::Engine& engine, int frames, float frameTime = kFrame) {
    for (int i = 0; i < frames; ++i)
        engine.Step(frameTime);
}

// Steps the whole frames closest to `seconds` of real time.
inline void StepSeconds(engine::Engine& engine, float seconds, float frameTime = kFrame) {
    StepFrames(engine, FramesIn(seconds, frameTime), frameTime);
}

}  // namespace support
