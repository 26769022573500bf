#pragma once

#include "engine/routines/RoutineWait.h"

namespace engine {

namespace detail {

// Counts down a duration frame by frame. A shortfall below a microsecond-scale tolerance counts as reached,
// so summing float frame times (6 × 1/60 s) never costs a whole extra frame for a wait of 0.1 s.
class SecondsCountdown {
public:
    explicit SecondsCountdown(float seconds) : remaining_(seconds) {}

    // Takes one frame off; true once the duration has passed.
    bool Advance(float deltaTime);

private:
    double remaining_;
};

}  // namespace detail

// Sleeps until this much time has passed on the game-time clock: a raised game speed shortens it, a paused
// game holds it.
// Always sleeps at least until the next frame, even for zero seconds.
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : countdown_(seconds) {}

    bool Ready() const { return false; }
    bool Update(const FrameTimes& frame) { return countdown_.Advance(frame.gameDeltaTime); }

private:
    detail::SecondsCountdown countdown_;
};

// Sleeps until this much real time has passed, whatever the game speed, also while the game is paused.
class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds) : countdown_(seconds) {}

    bool Ready() const { return false; }
    bool Update(const FrameTimes& frame) { return countdown_.Advance(frame.realDeltaTime); }

private:
    detail::SecondsCountdown countdown_;
};

// Sleeps until the next frame's routine pass.
class NextFrame {
public:
    bool Ready() const { return false; }
    bool Update(const FrameTimes&) { return true; }
};

}  // namespace engine
