#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Clips the element's descendants to its screen rectangle, for drawing and for hit tests alike (a
// scroll view's viewport).
class RectMask : public Component {};

}  // namespace engine::ui
