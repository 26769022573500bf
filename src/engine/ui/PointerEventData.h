#pragma once

#include "engine/math/Vector2.h"

namespace engine::ui {

// What a handler is told about the primary pointer. Positions are screen pixels, origin bottom left.
struct PointerEventData {
    Vector2 position;
    Vector2 delta;          // movement since the previous frame
    Vector2 pressPosition;  // where the current press began
    Vector2 scrollDelta;    // wheel movement this frame
    bool dragging = false;
};

}  // namespace engine::ui
