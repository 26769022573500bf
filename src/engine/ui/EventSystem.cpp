/*
 * Hit-tests the screen-space canvases and sends pointer, wheel and keyboard input to handler
 * components. Process feeds one frame to ProcessPointer, which begins, tracks and ends a press in
 * that order and then handles the wheel; the selected handler gets the keyboard last. BeginPress
 * stores the up, click and drag handlers it finds, and the rest of the press uses those wherever
 * the pointer moves.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// The first enabled component implementing T on `start` or its ancestors.
template <class T>
T* FindHandler(SceneObject* start) {
    // A null start skips the loop, so the result of a hit test that found nothing can be passed
    // straight in.
    for (SceneObject* object = start; object != nullptr; object = object->GetParent()) {
        T* handler = nullptr;
        object->ForEachComponent([&handler](Component& component) {
            // The null check keeps the first match, as the remaining components are still visited.
            if (handler == nullptr && component.IsActiveAndEnabled())
                handler = dynamic_cast<T*>(&component);
        });
        if (handler != nullptr)
            return handler;
    }
    return nullptr;
}

bool Hits(const GraphicVisit& visit, Vector2 screenPoint) {
    if (!visit.graphic.IsRaycastTarget() || !visit.blocksRaycasts)
        return false;
    if (visit.clip && !visit.clip->Contains(screenPoint))
        return false;
    RectTransform* rect = visit.graphic.GetRectTransform();
    return rect != nullptr && rect->ContainsScreenPoint(screenPoint);
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world), registration_(world.GetServices().Provide(*this)) {}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> hits;
    RaycastAll(screenPoint, hits);
    return hits;
}

bool EventSystem::IsPointerOverInterface(Vector2 screenPoint) const {
    RaycastAll(screenPoint, hits_);
    return !hits_.empty();
}

// A hit test while another one walks the canvases (from a handler) cannot share the lists.
void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& hits) const {
    hits.clear();
    // Moving the list out leaves a nested call to start with an empty one of its own; it is moved
    // back at the end so its capacity is reused.
    std::vector<Canvas*> roots = std::move(roots_);
    RootCanvasesInDrawOrder(world_, roots);
    for (Canvas* canvas : roots) {
        // Signs in the world are looked at, not touched: a press over one belongs to the world controls.
        if (canvas->IsWorldSpace())
            continue;
        ForEachGraphicInDrawOrder(*canvas, [&](const GraphicVisit& visit) {
            if (!Hits(visit, screenPoint))
                return;
            SceneObject& object = visit.graphic.GetObject();
            hits.push_back({&object, &visit.graphic, object.GetLayer(), canvas->GetSortOrder()});
        });
    }
    // Hits were gathered in draw order, so reversing puts the topmost first, where TopmostAt
    // looks.
    std::reverse(hits.begin(), hits.end());
    roots_ = std::move(roots);
}

SceneObject* EventSystem::TopmostAt(Vector2 screenPoint) const {
    RaycastAll(screenPoint, hits_);
    return hits_.empty() ? nullptr : hits_.front().object;
}

void EventSystem::ProcessPointer(const PointerInput& pointer) {
    // The delta needs the old position, so it is taken before the overwrite; the first call has
    // none and gives zero.
    data_.delta = hasPosition_ ? pointer.position - data_.position : Vector2{};
    data_.position = pointer.position;
    data_.scrollDelta = pointer.scrollDelta;
    hasPosition_ = true;

    // A press and release within one frame pass through all three steps, so a quick tap still
    // clicks.
    if (pointer.down)
        BeginPress(pointer);
    if (pressed_ && (pointer.held || pointer.up))
        TrackDrag(pointer);
    if (pressed_ && pointer.up)
        EndPress(pointer);
    if (pointer.scrollDelta.x != 0.0f || pointer.scrollDelta.y != 0.0f)
        Scroll(pointer);
}

void EventSystem::BeginPress(const PointerInput& pointer) {
    SceneObject* target = TopmostAt(pointer.position);
    pressed_ = true;
    pressBeganOverInterface_ = target != nullptr;
    data_.pressPosition = pointer.position;
    data_.dragging = false;

    upHandler_ = FindHandler<PointerUpHandler>(target);
    clickHandler_ = FindHandler<PointerClickHandler>(target);
    dragHandler_ = FindHandler<DragHandler>(target);
    // A press where no select handler is found passes null, which clears the selection.
    Select(FindHandler<SelectHandler>(target));
    if (PointerDownHandler* down = FindHandler<PointerDownHandler>(target))
        down->OnPointerDown(data_);
}

void EventSystem::TrackDrag(const PointerInput& pointer) {
    DragHandler* drag = dragHandler_.Get();
    if (drag == nullptr)
        return;
    // With the default threshold of 10, moving from (0, 0) to (6, 8) covers exactly 10 pixels and
    // begins the drag.
    if (!data_.dragging && Vector2::Distance(pointer.position, data_.pressPosition) >= dragThreshold_) {
        data_.dragging = true;
        drag->OnBeginDrag(data_);
    }
    if (data_.dragging && (data_.delta.x != 0.0f || data_.delta.y != 0.0f))
        drag->OnDrag(data_);
}

void EventSystem::EndPress(const PointerInput& pointer) {
    if (PointerUpHandler* up = upHandler_.Get())
        up->OnPointerUp(data_);
    PointerClickHandler* click = clickHandler_.Get();
    // The search climbs from whatever is topmost at release, so another child of the same button
    // still counts. Dragging is set only when a drag handler was found, so without one the pointer
    // may wander off and return and still click.
    if (click != nullptr && !pointer.canceled && !data_.dragging &&
        FindHandler<PointerClickHandler>(TopmostAt(pointer.position)) == click) {
        click->OnPointerClick(data_);
    }
    if (data_.dragging) {
        if (DragHandler* drag = dragHandler_.Get())
            drag->OnEndDrag(data_);
    }
    // Cleared after the callbacks, so PressBeganOverInterface still answers for this press while
    // they run.
    pressed_ = false;
    pressBeganOverInterface_ = false;
    data_.dragging = false;
    upHandler_.Reset();
    clickHandler_.Reset();
    dragHandler_.Reset();
}

void EventSystem::Scroll(const PointerInput& pointer) {
    if (ScrollHandler* scroll = FindHandler<ScrollHandler>(TopmostAt(pointer.position)))
        scroll->OnScroll(data_);
}

void EventSystem::Process(const Input& input) {
    ProcessPointer({input.PointerPosition(), input.PointerDown(), input.PointerHeld(), input.PointerUp(),
                    input.PointerCanceled(), input.ScrollDelta()});
    // The pointer was handled first, so a press that changes the selection sends this frame's
    // keyboard input to the new one.
    if (SelectHandler* selected = selected_.Get())
        selected->OnKeyboardInput(input);
}

SceneObject* EventSystem::GetSelected() const {
    SelectHandler* selected = selected_.Get();
    // The handler interface does not lead to the object, so this casts across to the component; a
    // null handler stays null.
    auto* component = dynamic_cast<Component*>(selected);
    return component != nullptr ? &component->GetObject() : nullptr;
}

void EventSystem::SetSelected(SceneObject* object) {
    Select(FindHandler<SelectHandler>(object));
}

void EventSystem::Select(SelectHandler* selectable) {
    if (selectable == selected_.Get())
        return;
    if (SelectHandler* previous = selected_.Get())
        previous->OnDeselect();
    // Stored between the two calls: OnDeselect still sees the old selection, OnSelect already sees
    // the new one.
    selected_ = selectable;
    if (selectable != nullptr)
        selectable->OnSelect();
}

}  // namespace engine::ui
