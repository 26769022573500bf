#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace crownfield {

// An axis-aligned box in some element's local space.
struct UiBounds {
    engine::Vector2 center;
    engine::Vector2 size;

    engine::Vector2 Min() const { return center - size * 0.5f; }
    engine::Vector2 Max() const { return center + size * 0.5f; }
};

namespace UIExtensions {

// The box around `source`'s four corners, in `target`'s local space; an empty box without a source.
UiBounds TransformBoundsTo(const engine::ui::RectTransform* source, const engine::ui::RectTransform& target);
// How much of the normalised scroll position a distance in view units is, along `axis`; 0 when the
// content is not larger than the view along it (it cannot scroll then).
float NormalizeScrollDistance(const engine::ui::ScrollRect& scroll, engine::ui::RectAxis axis,
                              float distance);
// Scrolls so that `target`'s centre lies at the view's centre along `axis`, as far as the content
// allows. Content that is not larger than the view along the axis stays where it is.
void ScrollToCenter(engine::ui::ScrollRect& scroll, const engine::ui::RectTransform& target,
                    engine::ui::RectAxis axis);

}  // namespace UIExtensions
}  // namespace crownfield
