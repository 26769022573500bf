/*
 * Plays touches into the input with one finger for steering and one for tapping. Steer and Rest
 * form one pair, Tap and Continue the other, and a tap stays down until Continue lifts it.
 */
#include "autoplay/TouchHand.h"

namespace crownfield {

void TouchHand::Steer(engine::InputCollector& input, engine::Vector2 anchor, engine::Vector2 offset) {
    // The first call only puts the finger down; its offset is not used until the next call moves
    // it.
    if (!steering_) {
        steering_ = true;
        moved_ = false;
        anchor_ = anchor;
        held_ = anchor;
        input.TouchDown(STEERING_FINGER, anchor.x, anchor.y);
        return;
    }
    held_ = anchor_ + offset;
    moved_ = true;
    input.TouchMove(STEERING_FINGER, held_.x, held_.y);
}

void TouchHand::Rest(engine::InputCollector& input) {
    if (!steering_)
        return;
    steering_ = false;
    const engine::Vector2 lift =
        moved_ && held_ != anchor_ ? held_ : anchor_ + engine::Vector2{LIFT_NUDGE, 0.0f};
    input.TouchUp(STEERING_FINGER, lift.x, lift.y);
}

bool TouchHand::Tap(engine::InputCollector& input, engine::Vector2 point) {
    // A steering finger is lifted first, so the caller must ask again for the tap.
    if (steering_) {
        Rest(input);
        return false;
    }
    tapDown_ = true;
    tapPoint_ = point;
    input.TouchDown(TAPPING_FINGER, point.x, point.y);
    return true;
}

void TouchHand::Continue(engine::InputCollector& input) {
    if (!tapDown_)
        return;
    tapDown_ = false;
    input.TouchUp(TAPPING_FINGER, tapPoint_.x, tapPoint_.y);
}

}  // namespace crownfield
