/*
 * Scrolls a content rectangle behind a viewport by changing the content's anchored position, in
 * response to drags, the wheel, inertia or a requested normalised position. Bounds are measured in
 * the viewport's local space, and MoveContent converts offsets from there into the space of the
 * content's parent. Drags, wheel steps and glides move first and then call Clamp, which pulls the
 * content back over the viewport and stops motion on the corrected axis. LateUpdate measures the
 * speed during a drag and spends it in Glide after release.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"

namespace engine::ui {

namespace {

// The box around the corners of `rect`, measured in the local space of `space`. It is empty when
// `space` is scaled to nothing, since screen points then have no way back.
Rect BoundsIn(const RectTransform& space, const RectTransform& rect) {
    auto toLocal = space.LocalToScreen();
    if (!toLocal.IsInvertible())
        return {};
    Affine2D inverse = toLocal.Inverse();
    auto corners = rect.GetWorldCorners();
    Vector2 min = inverse.Apply(corners[0]), max = min;
    for (Vector2 corner : corners) {
        Vector2 local = inverse.Apply(corner);
        min = {std::min(min.x, local.x), std::min(min.y, local.y)};
        max = {std::max(max.x, local.x), std::max(max.y, local.y)};
    }
    return Rect::FromMinMax(min, max);
}

// Differences this small count as rounding, so content resting against an edge is not moved or
// reported again.
constexpr float kEdgeTolerance = 0.001f;
constexpr float kStopSpeed = 1.0f;

}  // namespace

RectTransform* ScrollRect::GetViewport() const {
    if (RectTransform* viewport = viewport_.Get())
        return viewport;
    return GetObject().GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* viewport = GetViewport();
    return viewport != nullptr ? viewport->GetRect() : Rect{};
}

// The content's bounds in viewport space, widened to at least the viewport's size so that short
// content has one resting place. The pivot decides which side takes the extra room: content from
// 60 to 100 in a view from 0 to 100 with pivot 1 becomes 0 to 100, so it rests at the top.
Rect ScrollRect::ContentBounds() const {
    RectTransform* viewport = GetViewport();
    RectTransform* content = GetContent();
    if (viewport == nullptr || content == nullptr)
        return {};
    Rect bounds = BoundsIn(*viewport, *content);
    Rect view = viewport->GetRect();
    Vector2 pivot = content->GetPivot();
    if (bounds.width < view.width) {
        bounds.x -= (view.width - bounds.width) * pivot.x;
        bounds.width = view.width;
    }
    if (bounds.height < view.height) {
        bounds.y -= (view.height - bounds.height) * pivot.y;
        bounds.height = view.height;
    }
    return bounds;
}

// 0 means the left or bottom end of the content is in view and 1 the right or top end. With a view
// of 100 and content of 300, 200 is hidden; content starting 50 below the view's bottom gives
// 0.25. When nothing is hidden there is nothing to divide by, so the answer is just 0 or 1.
float ScrollRect::NormalizedAlong(RectAxis axis) const {
    Rect view = ViewBounds(), content = ContentBounds();
    float hidden = Along(content.Size(), axis) - Along(view.Size(), axis);
    float gap = Along(view.Min(), axis) - Along(content.Min(), axis);
    if (hidden <= kEdgeTolerance)
        return gap > kEdgeTolerance ? 1.0f : 0.0f;
    return gap / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedAlong(RectAxis::Horizontal, position.x);
    SetNormalizedAlong(RectAxis::Vertical, position.y);
}

void ScrollRect::SetNormalizedAlong(RectAxis axis, float value) {
    Rect view = ViewBounds(), content = ContentBounds();
    float hidden = Along(content.Size(), axis) - Along(view.Size(), axis);
    // The inverse of NormalizedAlong: with 200 hidden, a value of 1 puts the content's start 200
    // before the view's start, which lines up their far ends.
    float wantedMin = Along(view.Min(), axis) - std::clamp(value, 0.0f, 1.0f) * std::max(hidden, 0.0f);
    Vector2 offset;
    AlongRef(offset, axis) = wantedMin - Along(content.Min(), axis);
    if (std::fabs(Along(offset, axis)) <= kEdgeTolerance)
        return;
    // Stops a running glide on both axes, so it cannot carry the content away from the requested
    // place.
    velocity_ = {};
    MoveContent(offset);
    NotifyMoved();
}

void ScrollRect::MoveContent(Vector2 viewportOffset) {
    RectTransform* viewport = GetViewport();
    RectTransform* content = GetContent();
    if (viewport == nullptr || content == nullptr)
        return;
    RectTransform* parent = content->GetParentRect();
    Vector2 offset = viewportOffset;
    if (parent != nullptr && parent != viewport) {
        // The anchored position is in the parent's units, which can differ in scale or rotation
        // from the viewport's. Mapping both the origin and the offset through the screen and
        // subtracting cancels the translation and leaves the pure movement.
        auto from = parent->ScreenPointToLocalPoint(viewport->LocalPointToScreenPoint({}));
        auto to = parent->ScreenPointToLocalPoint(viewport->LocalPointToScreenPoint(viewportOffset));
        if (!from || !to)
            return;
        offset = *to - *from;
    }
    content->SetAnchoredPosition(content->GetAnchoredPosition() + offset);
}

// The move that would close a gap between the content and the viewport's edges, zero where there
// is none. Content from 20 to 320 over a view from 0 to 100 leaves a gap at the start, so the
// offset is -20. Since ContentBounds is never smaller than the view, gaps at both ends do not
// occur together. Axes that do not scroll are skipped.
Vector2 ScrollRect::ClampingOffset() const {
    Rect view = ViewBounds(), content = ContentBounds();
    Vector2 offset;
    for (RectAxis axis : {RectAxis::Horizontal, RectAxis::Vertical}) {
        bool enabled = axis == RectAxis::Horizontal ? horizontal_ : vertical_;
        if (!enabled)
            continue;
        float minOffset = Along(view.Min(), axis) - Along(content.Min(), axis);
        float maxOffset =
            (axis == RectAxis::Horizontal ? view.XMax() - content.XMax() : view.YMax() - content.YMax());
        if (minOffset < -kEdgeTolerance)
            AlongRef(offset, axis) = minOffset;
        else if (maxOffset > kEdgeTolerance)
            AlongRef(offset, axis) = maxOffset;
    }
    return offset;
}

void ScrollRect::Clamp() {
    Vector2 offset = ClampingOffset();
    if (offset.x != 0.0f)
        velocity_.x = 0.0f;
    if (offset.y != 0.0f)
        velocity_.y = 0.0f;
    if (offset.x != 0.0f || offset.y != 0.0f)
        MoveContent(offset);
}

std::optional<Vector2> ScrollRect::PointerInViewport(Vector2 screenPoint) const {
    RectTransform* viewport = GetViewport();
    return viewport != nullptr ? viewport->ScreenPointToLocalPoint(screenPoint) : std::nullopt;
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    RectTransform* content = GetContent();
    // From where the press began, so the content follows the finger exactly once the drag threshold
    // is passed.
    auto pointer = PointerInViewport(data.pressPosition);
    if (content == nullptr || !pointer)
        return;
    dragging_ = true;
    velocity_ = {};
    dragStartPointer_ = *pointer;
    dragStartContent_ = content->GetAnchoredPosition();
    previousContentPosition_ = dragStartContent_;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* content = GetContent();
    auto pointer = PointerInViewport(data.position);
    if (!dragging_ || content == nullptr || !pointer)
        return;
    // Measured in the viewport's space, which stays still while the content moves beneath the
    // pointer.
    Vector2 moved = *pointer - dragStartPointer_;
    if (!horizontal_)
        moved.x = 0.0f;
    if (!vertical_)
        moved.y = 0.0f;
    // Back to the drag's start, then by the whole drag so far, so rounding never accumulates.
    Vector2 current = content->GetAnchoredPosition();
    content->SetAnchoredPosition(dragStartContent_);
    MoveContent(moved);
    Clamp();
    // A drag pushing against an edge ends where it was after clamping, so listeners are not
    // called.
    if (content->GetAnchoredPosition() != current)
        NotifyMoved();
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEventData& data) {
    Vector2 wheel = data.scrollDelta;
    // With one scrolling axis, a wheel movement mainly along the other is redirected to it: on a
    // vertical list (3, 1) becomes (0, 3).
    if (vertical_ && !horizontal_ && std::fabs(wheel.x) > std::fabs(wheel.y))
        wheel = {0.0f, wheel.x};
    if (horizontal_ && !vertical_ && std::fabs(wheel.y) > std::fabs(wheel.x))
        wheel = {wheel.y, 0.0f};
    // Wheel up shows what lies above, so the content moves down.
    Vector2 offset{horizontal_ ? wheel.x * scrollSensitivity_ : 0.0f,
                   vertical_ ? -wheel.y * scrollSensitivity_ : 0.0f};
    velocity_ = {};
    MoveContent(offset);
    Clamp();
    NotifyMoved();
}

void ScrollRect::LateUpdate() {
    RectTransform* content = GetContent();
    float deltaTime = Time::UnscaledDeltaTime();
    // The frame time is a divisor below, so a frame without time is skipped.
    if (content == nullptr || deltaTime <= 0.0f)
        return;
    Vector2 position = content->GetAnchoredPosition();
    if (dragging_ && inertia_) {
        Vector2 frameVelocity = (position - previousContentPosition_) / deltaTime;
        // Blends in a tenfold share of the frame time: at 0.02 s the new speed counts for a fifth,
        // and from 0.1 s it replaces the old one. Holding still before release therefore lets the
        // speed die away.
        velocity_ = Vector2::Lerp(velocity_, frameVelocity, std::min(1.0f, deltaTime * 10.0f));
    } else if (!dragging_) {
        Glide(deltaTime);
    }
    previousContentPosition_ = content->GetAnchoredPosition();
}

// Needs a content rectangle, which LateUpdate has checked.
void ScrollRect::Glide(float deltaTime) {
    if (!inertia_ || velocity_.SqrMagnitude() == 0.0f)
        return;
    RectTransform* content = GetContent();
    content->SetAnchoredPosition(content->GetAnchoredPosition() + velocity_ * deltaTime);
    // Raising the rate to the elapsed time makes the slowdown independent of the frame rate: a
    // rate of 0.25 halves the speed in half a second, whether in one step or several.
    velocity_ *= std::pow(decelerationRate_, deltaTime);
    // Decay by a factor never quite reaches zero, so a crawl is cut off here and listeners stop
    // being called.
    if (velocity_.Magnitude() < kStopSpeed)
        velocity_ = {};
    Clamp();
    NotifyMoved();
}

// Drops the drag and the speed so that neither resumes when the component is enabled again.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::NotifyMoved() {
    onValueChanged_.Invoke(GetNormalizedPosition());
}

}  // namespace engine::ui
