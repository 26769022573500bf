#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A scroll view: the content rectangle moves inside the viewport (by default the scroll view's own
// rectangle; put a RectMask on it to clip) when dragged or wheeled, and keeps gliding after a drag.
// Movement is clamped: the content never leaves a gap at the viewport's edges.
//
// The normalised position is 0 with the content's left/bottom edge at the viewport's left/bottom edge
// and 1 with its right/top edge at the viewport's right/top edge. Content no larger than the viewport
// along an axis cannot move along it.
class ScrollRect : public Component, public DragHandler, public ScrollHandler {
public:
    RectTransform* GetContent() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    RectTransform* GetViewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

    bool GetHorizontal() const { return horizontal_; }
    void SetHorizontal(bool enabled) { horizontal_ = enabled; }
    bool GetVertical() const { return vertical_; }
    void SetVertical(bool enabled) { vertical_ = enabled; }
    bool GetInertia() const { return inertia_; }
    void SetInertia(bool inertia) { inertia_ = inertia; }
    // The fraction of the glide speed left after one second.
    float GetDecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    // Canvas units per wheel step.
    float GetScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float sensitivity) { scrollSensitivity_ = sensitivity; }

    Vector2 GetNormalizedPosition() const {
        return {GetHorizontalNormalizedPosition(), GetVerticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 position);
    float GetHorizontalNormalizedPosition() const { return NormalizedAlong(RectAxis::Horizontal); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAlong(RectAxis::Horizontal, value); }
    float GetVerticalNormalizedPosition() const { return NormalizedAlong(RectAxis::Vertical); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAlong(RectAxis::Vertical, value); }

    // Content units per second while gliding.
    Vector2 GetVelocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    // Raised with the normalised position whenever the content moves.
    Event<Vector2>& OnValueChanged() { return onValueChanged_; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    // Both in the viewport's local space; the content's bounds grow to the viewport's size where the
    // content is smaller, around the content's pivot.
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    float NormalizedAlong(RectAxis axis) const;
    void SetNormalizedAlong(RectAxis axis, float value);
    // Moves the content by an offset given in viewport space.
    void MoveContent(Vector2 viewportOffset);
    // The move that closes any gap between the content and the viewport's edges.
    Vector2 ClampingOffset() const;
    void Clamp();
    void Glide(float deltaTime);
    std::optional<Vector2> PointerInViewport(Vector2 screenPoint) const;
    void NotifyMoved();

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 30.0f;

    bool dragging_ = false;
    Vector2 dragStartPointer_;
    Vector2 dragStartContent_;
    Vector2 previousContentPosition_;
    Vector2 velocity_;
    Event<Vector2> onValueChanged_;
};

}  // namespace engine::ui
