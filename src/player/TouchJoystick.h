#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace crownfield {

// The floating on-screen joystick: its base jumps to wherever a finger touches the open screen, and the
// finger's offset from there, up to `radius` pixels, is the steering input, smoothed over real time so
// the hero eases into and out of a walk. A touch that starts over an interface element never steers,
// even when the finger then slides off it.
//
// The base, ring and knob are interface rectangles of a screen overlay; they must not be raycast targets
// themselves, or a touch where the base sits would count as a touch on the interface.
class TouchJoystick : public engine::Component {
public:
    static constexpr float DEFAULT_RADIUS = 500.0f;
    static constexpr float DEFAULT_SMOOTHING = 0.9f;

    // The smoothed output, each component -1..1.
    float Horizontal() const { return movement_.x; }
    float Vertical() const { return movement_.y; }
    // The finger's offset clamped to the radius and divided by it (length at most 1).
    engine::Vector2 RawInput() const { return rawInput_; }
    // A steering touch is in progress.
    bool IsDown() const { return down_; }
    // Where the current or last steering touch started, in screen pixels.
    engine::Vector2 DownPosition() const { return downPos_; }

    engine::ui::RectTransform* GetJoystick() const { return joystick_.Get(); }
    void SetJoystick(engine::ui::RectTransform* base) { joystick_ = base; }
    engine::ui::RectTransform* GetRing() const { return ring_.Get(); }
    void SetRing(engine::ui::RectTransform* ring) { ring_ = ring; }
    engine::ui::RectTransform* GetThumbstick() const { return thumbstick_.Get(); }
    void SetThumbstick(engine::ui::RectTransform* knob) { thumbstick_ = knob; }

    // Per-instance settings: the largest finger offset in screen pixels (also half the ring's size and
    // the knob's travel), and the smoothing time of the output in seconds.
    float radius = DEFAULT_RADIUS;
    float smoothing = DEFAULT_SMOOTHING;

protected:
    void Awake() override;
    void Update() override;

private:
    void TrackPointer();
    engine::Vector2 ClampedInput() const;
    void PlaceBase();
    void PlaceRingAndKnob();

    engine::Handle<engine::ui::RectTransform> joystick_;  // the base
    engine::Handle<engine::ui::RectTransform> ring_;
    engine::Handle<engine::ui::RectTransform> thumbstick_;  // the knob

    bool down_ = false;
    engine::Vector2 downPos_;
    engine::Vector2 delta_;  // finger offset from downPos_
    engine::Vector2 rawInput_;
    engine::Vector2 movement_;
    engine::Vector2 velocity_;  // state of the smoothing
};

}  // namespace crownfield
