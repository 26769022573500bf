#pragma once

#include <cstdint>

#include "engine/input/InputCollector.h"
#include "engine/math/Vector2.h"

namespace crownfield {

// The finger of the player that plays by itself, on the screen a person's finger touches: it queues
// touch events into the input collector before the frame's snapshot is built, so the game sees nothing
// else than a person's drags and taps.
//
// A drag presses at an anchor on the open screen and holds the finger off it (the joystick's base jumps
// to where a finger goes down); a press and its first move never fall in one frame, or the base would
// jump to the moved point. A lift always happens away from where the finger went down: a finger lifted
// where it went down is a tap, and a tap on the open screen fast-forwards the game. A tap on a button
// takes two frames, down and up, once the steering finger is off the screen.
class TouchHand {
public:
    static constexpr int64_t STEERING_FINGER = 71;
    static constexpr int64_t TAPPING_FINGER = 72;
    // How far from the anchor a finger pressed but not moved yet is lifted, in pixels.
    static constexpr float LIFT_NUDGE = 3.0f;

    // Holds the steering finger `offset` pixels off `anchor` (pressing it there first).
    void Steer(engine::InputCollector& input, engine::Vector2 anchor, engine::Vector2 offset);
    // Lifts the steering finger, if it is down.
    void Rest(engine::InputCollector& input);
    // Goes on with a tap: false while the steering finger is being lifted; true once the tap's finger
    // went down at `point` (it lifts in the next frame through Continue).
    bool Tap(engine::InputCollector& input, engine::Vector2 point);
    // A tap half done: the next frame must call Continue, and nothing else.
    bool Busy() const { return tapDown_; }
    void Continue(engine::InputCollector& input);

    bool Steering() const { return steering_; }
    engine::Vector2 Anchor() const { return anchor_; }

private:
    bool steering_ = false;
    bool moved_ = false;
    engine::Vector2 anchor_;
    engine::Vector2 held_;
    bool tapDown_ = false;
    engine::Vector2 tapPoint_;
};

}  // namespace crownfield
