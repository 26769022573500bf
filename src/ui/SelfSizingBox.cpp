/*
 * Fits the element to its preferred size while layout input is gathered, and asks for a new layout
 * when enabled or disabled.
 */
#include "ui/SelfSizingBox.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace crownfield {

using engine::ui::RectAxis;

engine::ui::RectTransform* SelfSizingBox::Rect() {
    if (!rect_)
        rect_ = GetObject().GetComponent<engine::ui::RectTransform>();
    return rect_.Get();
}

void SelfSizingBox::CalculateLayoutInputHorizontal() {
    // Cleared for either kind of box, so a vertical box does not count as driving until its own
    // pass has fitted it again.
    driving_ = false;
    if (axis_ == RectAxis::Horizontal)
        FitAlong(RectAxis::Horizontal);
}

void SelfSizingBox::CalculateLayoutInputVertical() {
    if (axis_ == RectAxis::Vertical) {
        driving_ = false;
        FitAlong(RectAxis::Vertical);
    }
}

void SelfSizingBox::FitAlong(RectAxis axis) {
    engine::ui::RectTransform* rect = Rect();
    if (rect == nullptr)
        return;
    // Set before the resize, so code that it calls already sees the box as driving.
    driving_ = true;
    rect->SetSizeWithCurrentAnchors(axis, engine::ui::LayoutUtility::GetPreferredSize(*rect, axis));
}

void SelfSizingBox::OnDisable() {
    driving_ = false;
    RequestRebuild();
}

void SelfSizingBox::RequestRebuild() {
    // An inactive object is not marked; OnEnable asks for the rebuild later.
    if (engine::ui::RectTransform* rect = Rect(); rect != nullptr && GetObject().IsActiveInHierarchy())
        engine::ui::LayoutRebuilder::MarkForRebuild(*rect);
}

}  // namespace crownfield
