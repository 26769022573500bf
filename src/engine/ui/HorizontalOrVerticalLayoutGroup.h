#pragma once

#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"

namespace engine::ui {

// Children in a row or a column with `spacing` between them. Along the main axis each child gets its
// minimum size, grows towards its preferred size as room allows, and shares what is left by its flexible
// size; without flexible children the row keeps its preferred length and the alignment places it. Across
// the main axis each child fills the inner size, limited to its preferred size unless it is flexible.
//
// When the group controls a child's size on an axis it sets it; otherwise the child keeps its size and
// is only moved. Force-expand makes every child at least flexible 1 on that axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float GetSpacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    bool GetChildControlWidth() const { return controlWidth_; }
    void SetChildControlWidth(bool control) { controlWidth_ = control; }
    bool GetChildControlHeight() const { return controlHeight_; }
    void SetChildControlHeight(bool control) { controlHeight_ = control; }
    bool GetChildForceExpandWidth() const { return forceExpandWidth_; }
    void SetChildForceExpandWidth(bool expand) { forceExpandWidth_ = expand; }
    bool GetChildForceExpandHeight() const { return forceExpandHeight_; }
    void SetChildForceExpandHeight(bool expand) { forceExpandHeight_ = expand; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(RectAxis::Horizontal); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(RectAxis::Vertical); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool IsMainAxis(RectAxis axis) const { return (axis == RectAxis::Vertical) == vertical_; }
    bool Controls(RectAxis axis) const {
        return axis == RectAxis::Horizontal ? controlWidth_ : controlHeight_;
    }
    bool ForceExpands(RectAxis axis) const {
        return axis == RectAxis::Horizontal ? forceExpandWidth_ : forceExpandHeight_;
    }
    LayoutSizes SizesOf(const RectTransform& child, RectAxis axis) const;
    void CalculateAlongAxis(RectAxis axis);
    void SetChildrenAlongAxis(RectAxis axis);
    void SetChildrenAcross(RectAxis axis);
    void SetChildrenAlong(RectAxis axis);

    bool vertical_;
    float spacing_ = 0.0f;
    bool controlWidth_ = true;
    bool controlHeight_ = true;
    bool forceExpandWidth_ = true;
    bool forceExpandHeight_ = true;
    // Each child's sizes per axis, measured when the axis's input is calculated and used when placing.
    std::vector<LayoutSizes> childSizes_[2];
};

}  // namespace engine::ui
