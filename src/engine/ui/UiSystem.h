#pragma once

#include <vector>

#include "engine/core/Services.h"
#include "engine/math/Vector2.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"

namespace engine {
class Input;
class World;
}  // namespace engine

namespace engine::ui {

class Canvas;

// Runs the interface of a world for the frontend. Each frame, after the input snapshot is taken:
// ProcessInput (layout, then pointer and keyboard routing); before rendering: BuildDrawList (world-space
// canvases projected with the main camera, layout, then every active root canvas in draw order, each in
// hierarchy order). It and its event system are registered in the world's services while they live.
class UiSystem {
public:
    explicit UiSystem(World& world);
    ~UiSystem() = default;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The window's size in pixels; root canvases cover it.
    void SetScreenSize(float width, float height);
    Vector2 GetScreenSize() const;
    // The screen's edges a notch or rounded corners cover, in pixels; negative insets count as 0.
    void SetSafeArea(const ScreenInsets& insets);

    EventSystem& Events() { return events_; }
    const EventSystem& Events() const { return events_; }

    // Lays out every active canvas.
    void UpdateLayout();
    void ProcessInput(const Input& input);
    // Replaces the list's contents with this frame's interface.
    void BuildDrawList(render::OverlayDrawList& list);

private:
    // Projects the world-space canvases among `roots` for the current screen with the main camera.
    void PlaceWorldCanvases(const std::vector<Canvas*>& roots);
    // Lays out the canvases among `roots` that are shown (world-space ones only while visible).
    void LayOut(const std::vector<Canvas*>& roots);

    World& world_;
    EventSystem events_;
    std::vector<Canvas*> roots_;        // the root canvases, kept between passes so a frame allocates nothing
    ServiceRegistration registration_;  // last: it goes first
};

}  // namespace engine::ui
