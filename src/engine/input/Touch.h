#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase {
    Began,       // the finger went down this frame
    Moved,       // it moved this frame
    Stationary,  // it stayed where it was
    Ended,       // it lifted this frame (also when it went down and lifted within the frame)
    Canceled,    // the system took it away this frame (a call, a gesture, focus lost)
};

// One finger on the screen, as of this frame. Positions are window pixels, origin bottom-left.
struct Touch {
    int64_t id = 0;
    Vector2 position;
    Vector2 delta;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;

    bool IsFinished() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

}  // namespace engine
