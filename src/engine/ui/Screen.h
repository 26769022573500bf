#pragma once

#include "engine/core/World.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

// The size of a world's window in pixels, as its frontend last reported it (UiSystem::SetScreenSize);
// kept in the world's services. Root canvases cover it. A world whose frontend never reports a size
// (headless runs) sees 1280 × 720.
class Screen {
public:
    static constexpr Vector2 kDefaultSize{1280.0f, 720.0f};

    static Screen& In(World& world) { return world.GetServices().FindOrEmplace<Screen>(); }
    static Vector2 SizeIn(const World& world) {
        const Screen* screen = world.GetServices().Find<Screen>();
        return screen != nullptr ? screen->size_ : kDefaultSize;
    }

    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }

private:
    Vector2 size_ = kDefaultSize;
};

}  // namespace engine::ui
