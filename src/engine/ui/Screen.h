#pragma once

#include "engine/core/World.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

// The parts of the screen along each edge, in pixels, that a phone's notch, rounded corners or system
// bars may cover. Zero on a desktop.
struct ScreenInsets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    bool operator==(const ScreenInsets&) const = default;
};

// The size of a world's window in pixels and its safe area, as its frontend last reported them
// (UiSystem::SetScreenSize, SetSafeArea); kept in the world's services. Root canvases cover the whole
// screen; SafeAreaFitter keeps elements out of the insets. A world whose frontend never reports a size
// (headless runs) sees 1280 × 720 with no insets.
class Screen {
public:
    static constexpr Vector2 kDefaultSize{1280.0f, 720.0f};

    static Screen& In(World& world) { return world.GetServices().FindOrEmplace<Screen>(); }
    static Vector2 SizeIn(const World& world) {
        const Screen* screen = world.GetServices().Find<Screen>();
        return screen != nullptr ? screen->size_ : kDefaultSize;
    }

    static ScreenInsets SafeAreaIn(const World& world) {
        const Screen* screen = world.GetServices().Find<Screen>();
        return screen != nullptr ? screen->safeArea_ : ScreenInsets{};
    }

    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }
    const ScreenInsets& SafeArea() const { return safeArea_; }
    void SetSafeArea(const ScreenInsets& insets) { safeArea_ = insets; }

private:
    Vector2 size_ = kDefaultSize;
    ScreenInsets safeArea_;
};

}  // namespace engine::ui
