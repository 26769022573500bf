/*
 * Rewrites the element's anchors, pivot, size delta and position so that it fills its parent minus
 * the screen's insets. The layout pass calls it once per axis, and each call changes only that
 * axis's components, copying the others back as they were. Without a rectangle, a canvas or a
 * positive canvas scale it leaves the element untouched.
 */
#include "engine/ui/SafeAreaFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace engine::ui {

void SafeAreaFitter::Fit(RectAxis axis) {
    RectTransform* rect = GetObject().GetComponent<RectTransform>();
    Canvas* canvas = rect != nullptr ? rect->GetCanvas() : nullptr;
    if (canvas == nullptr)
        return;
    const float scale = canvas->GetRootCanvas().ScaleFactor();
    if (scale <= 0.0f)
        return;
    const ScreenInsets insets = Screen::SafeAreaIn(GetWorld());
    // The insets at the start (left, bottom) and the end (right, top) of the axis, in canvas units.
    const bool horizontal = axis == RectAxis::Horizontal;
    const float start = (horizontal ? insets.left : insets.bottom) / scale;
    const float end = (horizontal ? insets.right : insets.top) / scale;

    Vector2 anchorMin = rect->GetAnchorMin();
    Vector2 anchorMax = rect->GetAnchorMax();
    Vector2 pivot = rect->GetPivot();
    Vector2 sizeDelta = rect->GetSizeDelta();
    Vector2 position = rect->GetAnchoredPosition();
    AlongRef(anchorMin, axis) = 0.0f;
    AlongRef(anchorMax, axis) = 1.0f;
    AlongRef(pivot, axis) = 0.5f;
    // With insets of 60 and 20 pixels at scale 2, start is 30 and end is 10, giving a delta of -40
    // and a shift of 10. A parent 400 wide then holds the element from 30 to 390. The shift relies
    // on the pivot being central.
    AlongRef(sizeDelta, axis) = -(start + end);
    AlongRef(position, axis) = (start - end) * 0.5f;
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(position);
}

}  // namespace engine::ui
