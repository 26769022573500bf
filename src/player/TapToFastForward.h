#pragma once

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Vector2.h"
#include "player/InterfaceHitTest.h"

namespace crownfield {

// Runs the game at fast-forward speed for a short while after each still tap on the open screen (press
// and release at the same point), so quick repeated taps keep it running fast; a drag never does. Holding
// the S key forces fast-forward on every frame. The tap window runs on real time, so it lasts its timeout
// although the game it speeds up runs ten times faster. A press and a release within one frame are a tap.
class TapToFastForward : public engine::Component {
public:
    static constexpr float DEFAULT_TAP_TIMEOUT = 0.3f;
    // A release this close to the press (in pixels) is a still tap.
    static constexpr float SAME_POSITION_TOLERANCE = 1e-5f;

    // Seconds left of the current fast-forward window.
    float TapTime() const { return tapTime_; }
    // Where the last press this component saw went down (zero once a tap used it).
    engine::Vector2 DownPosition() const { return downPosition_; }

    // Interface layers under which the pointer never taps.
    engine::LayerMask guiLayers = InterfaceLayers();
    // Length of the window after a tap; 0 or less switches tapping off (the key still works).
    float tapTimeout = DEFAULT_TAP_TIMEOUT;

protected:
    void Update() override;

private:
    // Follows this frame's taps; answers whether an earlier tap's window is still open.
    bool TrackTaps();

    float tapTime_ = 0.0f;
    engine::Vector2 downPosition_{};
};

}  // namespace crownfield
