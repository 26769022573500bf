/*
 * Turns one pointer into a smoothed steering vector and moves the joystick's rectangles to match.
 * Update tracks the touch, limits its offset, smooths it and then places the rectangles, in that
 * order, so the picture shows this frame's values. A release clears delta_ while movement_ carries
 * on through the smoothing, which lets the knob glide back to the centre.
 */
#include "player/TouchJoystick.h"

#include <algorithm>
#include <optional>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/SmoothDamp.h"
#include "engine/time/Time.h"
#include "player/InterfaceHitTest.h"

namespace crownfield {

void TouchJoystick::Awake() {
    // Until the first touch the base stays where the layout put it.
    if (const engine::ui::RectTransform* base = joystick_.Get())
        downPos_ = base->LocalPointToScreenPoint({0.0f, 0.0f});
}

void TouchJoystick::Update() {
    TrackPointer();
    rawInput_ = ClampedInput();
    // The pointer's smoothing runs on real time, whatever the game speed.
    movement_ =
        engine::SmoothDamp(movement_, rawInput_, velocity_, smoothing, engine::Time::UnscaledDeltaTime());
    PlaceBase();
    PlaceRingAndKnob();
}

void TouchJoystick::TrackPointer() {
    const engine::Input* input = GetWorld().GetServices().Find<engine::Input>();
    if (input == nullptr)
        return;
    const engine::Vector2 point = input->PointerPosition();
    // A new touch is taken up on its press frame with a zero offset; steering begins with the next
    // frame that still holds it.
    if (!down_) {
        if (input->PointerDown() && !PointOverInterface(point, InterfaceLayers())) {
            delta_ = {};
            downPos_ = point;
            // A tap that went down and up within one frame never stays down.
            down_ = !input->PointerUp();
        }
        return;
    }
    if (input->PointerUp()) {
        down_ = false;
        delta_ = {};
    } else if (input->PointerHeld()) {
        delta_ = point - downPos_;
    }
}

engine::Vector2 TouchJoystick::ClampedInput() const {
    // A radius of nothing (or less) has no room for an offset.
    if (!(radius > 0.0f))
        return {};
    // The square limit comes before the round one and can turn the direction: with radius 500 an
    // offset of (1000, 500) becomes (500, 500), length 707, and leaves as about (0.71, 0.71).
    engine::Vector2 offset{std::clamp(delta_.x, -radius, radius), std::clamp(delta_.y, -radius, radius)};
    const float length = offset.Magnitude();
    if (length > radius)
        offset = offset * (radius / length);
    return offset / radius;
}

void TouchJoystick::PlaceBase() {
    engine::ui::RectTransform* base = joystick_.Get();
    if (base == nullptr)
        return;
    const engine::ui::RectTransform* parent = base->GetParentRect();
    if (parent == nullptr)
        return;
    const std::optional<engine::Vector2> wanted = parent->ScreenPointToLocalPoint(downPos_);
    if (!wanted)
        return;
    const engine::Vector2 pivot = base->LocalToParent().Apply({0.0f, 0.0f});
    // Shifting by the difference in the parent's space puts the pivot on the touch point whatever
    // the anchors are, and by nothing once it is there.
    base->SetAnchoredPosition(base->GetAnchoredPosition() + (*wanted - pivot));
}

void TouchJoystick::PlaceRingAndKnob() {
    if (engine::ui::RectTransform* rect = ring_.Get()) {
        rect->SetSizeWithCurrentAnchors(engine::ui::RectAxis::Horizontal, 2.0f * radius);
        rect->SetSizeWithCurrentAnchors(engine::ui::RectAxis::Vertical, 2.0f * radius);
    }
    if (engine::ui::RectTransform* knob = thumbstick_.Get())
        knob->SetAnchoredPosition(movement_ * radius);
}

}  // namespace crownfield
