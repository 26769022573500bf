#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Services.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Input;
class SceneObject;
class World;
}  // namespace engine

namespace engine::ui {

class Canvas;

class Graphic;

// One element under a screen point. Valid until the hierarchy next changes; keep handles, not these.
struct RaycastResult {
    SceneObject* object = nullptr;
    Graphic* graphic = nullptr;
    int layer = 0;      // the object's layer
    int sortOrder = 0;  // its root canvas's sort order
};

// The primary pointer for one frame, as the event system needs it.
struct PointerInput {
    Vector2 position;
    bool down = false;  // pressed this frame
    bool held = false;
    bool up = false;  // released (or cancelled) this frame
    bool canceled = false;
    Vector2 scrollDelta;
};

// Finds what is under the pointer and routes presses, releases, clicks, drags and the wheel to the
// topmost raycast target's handlers; keeps the selected object, which receives the keyboard.
//
// Hit tests skip world-space canvases, inactive objects, disabled graphics, graphics that are not raycast
// targets, anything inside a canvas group that does not block raycasts, and points outside enclosing masks. A
// click goes to the click handler that got the press when the release is over that same handler and no drag
// began.
//
// It serves one world and is registered in that world's services while it lives.
class EventSystem {
public:
    explicit EventSystem(World& world);
    ~EventSystem() = default;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Hit objects under the point, topmost (drawn last) first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // The same hits in `hits` (emptied first): a caller that keeps the list allocates nothing once it
    // has grown.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& hits) const;
    bool IsPointerOverInterface(Vector2 screenPoint) const;
    // True from the frame a press began over the interface until the frame it ends: world controls (the
    // joystick) leave such presses alone.
    bool PressBeganOverInterface() const { return pressed_ && pressBeganOverInterface_; }

    void ProcessPointer(const PointerInput& pointer);
    // The primary pointer of the snapshot, then the keyboard for the selected object.
    void Process(const Input& input);

    SceneObject* GetSelected() const;
    void SetSelected(SceneObject* object);

    // How far (screen pixels) a held pointer moves before a drag begins.
    float GetDragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

private:
    void BeginPress(const PointerInput& pointer);
    void TrackDrag(const PointerInput& pointer);
    void EndPress(const PointerInput& pointer);
    void Scroll(const PointerInput& pointer);
    void Select(SelectHandler* selectable);
    SceneObject* TopmostAt(Vector2 screenPoint) const;

    World& world_;
    PointerEventData data_;
    bool hasPosition_ = false;
    bool pressed_ = false;
    bool pressBeganOverInterface_ = false;
    Handle<PointerUpHandler> upHandler_;
    Handle<PointerClickHandler> clickHandler_;
    Handle<DragHandler> dragHandler_;
    Handle<SelectHandler> selected_;
    float dragThreshold_ = 10.0f;
    // Lists the hit tests reuse: they run on the main thread, one at a time.
    mutable std::vector<Canvas*> roots_;
    mutable std::vector<RaycastResult> hits_;
    ServiceRegistration registration_;  // last: it goes first
};

}  // namespace engine::ui
