/*
 * Measures scroll content and targets in the viewport's local space and turns distances there into
 * normalised scroll positions. ScrollToCenter takes the target's distance from the view's centre,
 * divides it by the length the content can travel and shifts the current position by the result.
 * The rects are measured as they stand at the call, so layout has to be up to date first.
 */
#include "ui/UIExtensions.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/SceneObject.h"

namespace crownfield::UIExtensions {

using engine::ui::RectAxis;
using engine::ui::RectTransform;

namespace {

const RectTransform* ViewOf(const engine::ui::ScrollRect& scroll) {
    return scroll.GetViewport();
}

// Content length minus view length along the axis: how far the content can travel.
float ScrollableLength(const engine::ui::ScrollRect& scroll, RectAxis axis) {
    const RectTransform* view = ViewOf(scroll);
    if (view == nullptr)
        return 0.0f;
    // Content 1000 long in a view of 400 can travel 600. Missing content gives an empty box and so
    // a negative length, which the callers treat as unable to scroll.
    const UiBounds content = TransformBoundsTo(scroll.GetContent(), *view);
    return engine::ui::Along(content.size, axis) - engine::ui::Along(view->GetRect().Size(), axis);
}

}  // namespace

UiBounds TransformBoundsTo(const RectTransform* source, const RectTransform& target) {
    if (source == nullptr)
        return {};
    std::optional<engine::Vector2> min;
    std::optional<engine::Vector2> max;
    for (const engine::Vector2& corner : source->GetWorldCorners()) {
        const std::optional<engine::Vector2> local = target.ScreenPointToLocalPoint(corner);
        // A corner without a local point is left out; if none has one, the box is empty.
        if (!local)
            continue;
        min = min ? engine::Vector2{std::min(min->x, local->x), std::min(min->y, local->y)} : *local;
        max = max ? engine::Vector2{std::max(max->x, local->x), std::max(max->y, local->y)} : *local;
    }
    if (!min)
        return {};
    return {(*min + *max) * 0.5f, *max - *min};
}

float NormalizeScrollDistance(const engine::ui::ScrollRect& scroll, RectAxis axis, float distance) {
    const float scrollable = ScrollableLength(scroll, axis);
    return scrollable > 0.0f ? distance / scrollable : 0.0f;
}

void ScrollToCenter(engine::ui::ScrollRect& scroll, const RectTransform& target, RectAxis axis) {
    const RectTransform* view = ViewOf(scroll);
    if (view == nullptr || ScrollableLength(scroll, axis) <= 0.0f)
        return;
    const UiBounds targetBounds = TransformBoundsTo(&target, *view);
    // A target beyond the centre gives a negative offset, and subtracting it below raises the
    // position: 150 past the centre with 600 to travel is -0.25, so 0.5 becomes 0.75.
    const float offset =
        engine::ui::Along(view->GetRect().Center(), axis) - engine::ui::Along(targetBounds.center, axis);
    const engine::Vector2 position = scroll.GetNormalizedPosition();
    const float moved = std::clamp(
        engine::ui::Along(position, axis) - NormalizeScrollDistance(scroll, axis, offset), 0.0f, 1.0f);
    if (axis == RectAxis::Horizontal)
        scroll.SetHorizontalNormalizedPosition(moved);
    else
        scroll.SetVerticalNormalizedPosition(moved);
}

}  // namespace crownfield::UIExtensions
