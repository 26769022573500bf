#pragma once

#include "engine/math/Vector2.h"

namespace engine::ui {

// The size of the window in pixels, as the frontend last reported it (UiSystem::SetScreenSize).
// Root canvases cover it. Headless runs that never report a size see 1280 × 720.
class Screen {
public:
    static constexpr Vector2 kDefaultSize{1280.0f, 720.0f};

    static Vector2 Size() { return size_; }
    static void SetSize(Vector2 size) { size_ = size; }

private:
    static inline Vector2 size_ = kDefaultSize;
};

}  // namespace engine::ui
