#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {
class Input;
}

namespace engine::ui {

// Interfaces that components implement to receive pointer events from the event system. The event
// system hands each event to the first enabled implementer on the hit object or its ancestors.

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// Sent to the object that received the press, wherever the pointer is released.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Sent when the pointer is pressed and released over the same handler without dragging.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// Drags begin once a held pointer has moved past the event system's drag threshold.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

// The selected object (the last pressed selectable) gets the keyboard.
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
    // Called every frame while selected, with that frame's input.
    virtual void OnKeyboardInput(const Input& input) = 0;
};

}  // namespace engine::ui
