#pragma once

#include "engine/ui/RectTransform.h"

namespace engine::ui {

// The sizes an element reports to layout groups, merged from its layout sources (see LayoutSource).
// Elements without an opinion report 0. The preferred size is never below the minimum.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

namespace LayoutUtility {

// All three sizes along one axis in one look at the element's components.
LayoutSizes GetSizes(const RectTransform& rect, RectAxis axis);

float GetMinSize(const RectTransform& rect, RectAxis axis);
float GetPreferredSize(const RectTransform& rect, RectAxis axis);
float GetFlexibleSize(const RectTransform& rect, RectAxis axis);

}  // namespace LayoutUtility

}  // namespace engine::ui
