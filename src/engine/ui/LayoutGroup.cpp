/*
 * Gives layout groups their shared steps: gathering the children to place, finding where the
 * content starts, and fixing a child to the left or top edge. CollectRectChildren refills the list
 * behind RectChildren, so it has to run before that list is read. StartOffset yields an inset in
 * the same terms that PlaceChild takes.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"

namespace engine::ui {

void LayoutGroup::CollectRectChildren() {
    rectChildren_.clear();
    for (SceneObject* child : GetObject().GetChildren()) {
        if (!child->IsActiveInHierarchy())
            continue;
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr)
            continue;
        LayoutElement* element = child->GetComponent<LayoutElement>();
        // The ignore flag counts only while its LayoutElement is enabled.
        if (element != nullptr && element->IsEnabled() && element->GetIgnoreLayout())
            continue;
        rectChildren_.push_back(rect);
    }
}

Vector2 LayoutGroup::OwnSize() const {
    RectTransform* rect = GetObject().GetComponent<RectTransform>();
    return rect != nullptr ? rect->GetSize() : Vector2{};
}

float LayoutGroup::AlignmentAlong(RectAxis axis) const {
    return axis == RectAxis::Horizontal ? HorizontalFraction(childAlignment_)
                                        : FractionFromTop(childAlignment_);
}

float LayoutGroup::StartOffset(RectAxis axis, float requiredSpace) const {
    Vector2 size = OwnSize();
    float available = axis == RectAxis::Horizontal ? size.x : size.y;
    // With width 300, padding of 10 on both sides and content of 180, the surplus is 100, and an
    // alignment of 0.5 starts the content at 60. Content that is too long makes the surplus
    // negative.
    float surplus = available - (requiredSpace + PaddingAlong(axis));
    float leading = axis == RectAxis::Horizontal ? padding_.left : padding_.top;
    return leading + surplus * AlignmentAlong(axis);
}

void LayoutGroup::PlaceChild(RectTransform& child, RectAxis axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == RectAxis::Horizontal ? RectEdge::Left : RectEdge::Top,
                                        position, size);
}

void LayoutGroup::PlaceChild(RectTransform& child, RectAxis axis, float position) {
    Vector2 size = child.GetSizeDelta();
    PlaceChild(child, axis, position, axis == RectAxis::Horizontal ? size.x : size.y);
}

}  // namespace engine::ui
