/*
 * Works out how large an element wants to be along one axis by polling its enabled layout sources
 * and merging their answers. GetSizes visits the components once and feeds three separate mergers,
 * so one source can decide the minimum while another decides the preferred size. The single-size
 * getters each run that whole visit and keep one number, so a caller needing several sizes does
 * less work with GetSizes.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutSource.h"

namespace engine::ui::LayoutUtility {

namespace {

// The merge rule of LayoutSource for one property.
struct MergedValue {
    float value = 0.0f;
    bool found = false;
    int priority = 0;

    void Offer(float candidate, int candidatePriority) {
        if (candidate < 0.0f)
            return;
        // The found test lets the first opinion in even at a negative priority, which would
        // otherwise lose to the initial 0.
        if (!found || candidatePriority > priority) {
            value = candidate;
            priority = candidatePriority;
            found = true;
        } else if (candidatePriority == priority) {
            value = std::max(value, candidate);
        }
    }
};

}  // namespace

LayoutSizes GetSizes(const RectTransform& rect, RectAxis axis) {
    bool horizontal = axis == RectAxis::Horizontal;
    MergedValue min, preferred, flexible;
    rect.GetObject().ForEachComponent([&](Component& component) {
        auto* source = dynamic_cast<LayoutSource*>(&component);
        if (source == nullptr || !component.IsEnabled())
            return;
        int priority = source->LayoutPriority();
        min.Offer(horizontal ? source->MinWidth() : source->MinHeight(), priority);
        preferred.Offer(horizontal ? source->PreferredWidth() : source->PreferredHeight(), priority);
        flexible.Offer(horizontal ? source->FlexibleWidth() : source->FlexibleHeight(), priority);
    });
    // The two sizes may come from different sources, so a minimum of 50 with a preferred size of
    // 30 is returned as 50 and 50.
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

float GetMinSize(const RectTransform& rect, RectAxis axis) {
    return GetSizes(rect, axis).min;
}

float GetPreferredSize(const RectTransform& rect, RectAxis axis) {
    return GetSizes(rect, axis).preferred;
}

float GetFlexibleSize(const RectTransform& rect, RectAxis axis) {
    return GetSizes(rect, axis).flexible;
}

}  // namespace engine::ui::LayoutUtility
