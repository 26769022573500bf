/*
 * Resizes an element along each axis to the minimum or preferred size that LayoutUtility reports
 * for it, and leaves an axis alone when it is unconstrained or the object has no RectTransform.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutUtility.h"

namespace engine::ui {

namespace {

void Fit(RectTransform* rect, RectAxis axis, FitMode fit) {
    if (rect == nullptr || fit == FitMode::Unconstrained)
        return;
    float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                         : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace

void ContentSizeFitter::SetLayoutHorizontal() {
    Fit(GetObject().GetComponent<RectTransform>(), RectAxis::Horizontal, horizontalFit_);
}

void ContentSizeFitter::SetLayoutVertical() {
    Fit(GetObject().GetComponent<RectTransform>(), RectAxis::Vertical, verticalFit_);
}

}  // namespace engine::ui
