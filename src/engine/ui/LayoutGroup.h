#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

// Places the element's active children (those not ignoring layout) inside its rectangle less the
// padding, and reports the size that needs to its own parent. Children are placed from the top left:
// each placed child is anchored to its parent's left and top edges.
class LayoutGroup : public Component, public LayoutSource, public LayoutController {
public:
    const Padding& GetPadding() const { return padding_; }
    void SetPadding(const Padding& padding) { padding_ = padding; }
    Alignment GetChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(Alignment alignment) { childAlignment_ = alignment; }

    float MinWidth() const override { return totals_[0].min; }
    float PreferredWidth() const override { return totals_[0].preferred; }
    float FlexibleWidth() const override { return totals_[0].flexible; }
    float MinHeight() const override { return totals_[1].min; }
    float PreferredHeight() const override { return totals_[1].preferred; }
    float FlexibleHeight() const override { return totals_[1].flexible; }

protected:
    struct AxisTotals {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };

    // The children this group places, gathered at the start of each axis pass.
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }
    void CollectRectChildren();

    void SetTotals(RectAxis axis, AxisTotals totals) { totals_[Index(axis)] = totals; }
    const AxisTotals& Totals(RectAxis axis) const { return totals_[Index(axis)]; }
    float PaddingAlong(RectAxis axis) const {
        return axis == RectAxis::Horizontal ? padding_.Horizontal() : padding_.Vertical();
    }
    Vector2 OwnSize() const;
    // 0 for the left/top of the free space, 1 for the right/bottom.
    float AlignmentAlong(RectAxis axis) const;
    // Where content `requiredSpace` long starts, measured from the left or top edge, honouring alignment.
    float StartOffset(RectAxis axis, float requiredSpace) const;
    // Anchors `child` to the left (horizontal) or top (vertical) edge, `position` in from it.
    static void PlaceChild(RectTransform& child, RectAxis axis, float position, float size);
    static void PlaceChild(RectTransform& child, RectAxis axis, float position);

    static size_t Index(RectAxis axis) { return axis == RectAxis::Horizontal ? 0 : 1; }

private:
    Padding padding_;
    Alignment childAlignment_ = Alignment::UpperLeft;
    AxisTotals totals_[2];
    std::vector<RectTransform*> rectChildren_;
};

}  // namespace engine::ui
