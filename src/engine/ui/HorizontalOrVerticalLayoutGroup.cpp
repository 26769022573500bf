/*
 * Sizes and places children in one line, using the same code for rows and columns. The input
 * passes measure each child, cache the result per axis and report the totals; the set passes read
 * that cache and those totals to share out the group's actual size. Which of the two placing
 * routines runs depends on whether the axis is the line's own direction. The cache is indexed in
 * step with the child list, so both must describe the same children.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"

namespace engine::ui {

namespace {}  // namespace

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    CollectRectChildren();
    CalculateAlongAxis(RectAxis::Horizontal);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() {
    CollectRectChildren();
    CalculateAlongAxis(RectAxis::Vertical);
}

// A child whose size is not controlled reports its present size as both minimum and preferred, so
// the sharing of space neither squeezes nor stretches it. Force-expand is applied afterwards and
// so still gives it a larger slot to sit in.
LayoutSizes HorizontalOrVerticalLayoutGroup::SizesOf(const RectTransform& child, RectAxis axis) const {
    LayoutSizes sizes;
    if (Controls(axis)) {
        sizes = LayoutUtility::GetSizes(child, axis);
    } else {
        sizes.min = Along(child.GetSizeDelta(), axis);
        sizes.preferred = sizes.min;
    }
    if (ForceExpands(axis))
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(RectAxis axis) {
    float padding = PaddingAlong(axis);
    AxisTotals totals{padding, padding, 0.0f};
    bool mainAxis = IsMainAxis(axis);
    std::vector<LayoutSizes>& measured = childSizes_[Index(axis)];
    measured.clear();
    for (const RectTransform* child : RectChildren()) {
        LayoutSizes sizes = SizesOf(*child, axis);
        measured.push_back(sizes);
        // Sizes add up along the line, while across it the largest child decides. Preferred widths
        // of 50 and 80 with spacing 10 and no padding total 140 in a row, but 80 in a column.
        if (mainAxis) {
            totals.min += sizes.min + spacing_;
            totals.preferred += sizes.preferred + spacing_;
            totals.flexible += sizes.flexible;
        } else {
            totals.min = std::max(totals.min, sizes.min + padding);
            totals.preferred = std::max(totals.preferred, sizes.preferred + padding);
            totals.flexible = std::max(totals.flexible, sizes.flexible);
        }
    }
    // The loop adds a spacing after each child, one more than there are gaps. An empty group added
    // none, so nothing may be taken back.
    if (mainAxis && !RectChildren().empty()) {
        totals.min -= spacing_;
        totals.preferred -= spacing_;
    }
    // A child may report a preferred size below its minimum; the total must not, since the placing
    // step interpolates from one to the other.
    totals.preferred = std::max(totals.min, totals.preferred);
    SetTotals(axis, totals);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(RectAxis axis) {
    // The placing loops index the cache by child position, so a differing child count forces a new
    // measurement first.
    if (childSizes_[Index(axis)].size() != RectChildren().size())
        CalculateAlongAxis(axis);
    if (IsMainAxis(axis))
        SetChildrenAlong(axis);
    else
        SetChildrenAcross(axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAcross(RectAxis axis) {
    float size = Along(OwnSize(), axis);
    float innerSize = size - PaddingAlong(axis);
    for (size_t i = 0; i < RectChildren().size(); ++i) {
        RectTransform* child = RectChildren()[i];
        const LayoutSizes& sizes = childSizes_[Index(axis)][i];
        // A flexible child may take the whole inner size, as the group's full size is no real
        // limit. The limit is then raised to at least the minimum, because std::clamp requires
        // ordered bounds; a child with a large minimum can therefore overflow the group.
        float limit = sizes.flexible > 0.0f ? size : sizes.preferred;
        float space = std::clamp(innerSize, sizes.min, std::max(sizes.min, limit));
        float start = StartOffset(axis, space);
        if (Controls(axis)) {
            PlaceChild(*child, axis, start, space);
        } else {
            // The child keeps its size and is shifted within its slot: 40 wide in a slot of 100
            // with an alignment of 0.5, it moves by 30.
            float offsetInCell = (space - Along(child->GetSizeDelta(), axis)) * AlignmentAlong(axis);
            PlaceChild(*child, axis, start + offsetInCell);
        }
    }
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlong(RectAxis axis) {
    float size = Along(OwnSize(), axis);
    const AxisTotals& totals = Totals(axis);
    float position = axis == RectAxis::Horizontal ? GetPadding().left : GetPadding().top;
    float flexibleMultiplier = 0.0f;
    float surplus = size - totals.preferred;
    if (surplus > 0.0f) {
        if (totals.flexible == 0.0f)
            position = StartOffset(axis, totals.preferred - PaddingAlong(axis));
        else
            flexibleMultiplier = surplus / totals.flexible;
    }
    // Between the minimum and the preferred total every child grows by the same fraction.
    float minToPreferred = 0.0f;
    // With totals of 60 and 140 and a size of 100, the fraction is 40 / 80 = 0.5, so a child of
    // minimum 20 and preferred 60 gets 40. Equal totals would divide by zero and leave the
    // fraction at 0, which changes nothing when each child's two sizes match.
    if (totals.min != totals.preferred)
        minToPreferred = std::clamp((size - totals.min) / (totals.preferred - totals.min), 0.0f, 1.0f);

    for (size_t i = 0; i < RectChildren().size(); ++i) {
        RectTransform* child = RectChildren()[i];
        const LayoutSizes& sizes = childSizes_[Index(axis)][i];
        float childSize =
            sizes.min + (sizes.preferred - sizes.min) * minToPreferred + sizes.flexible * flexibleMultiplier;
        if (Controls(axis)) {
            PlaceChild(*child, axis, position, childSize);
        } else {
            float offsetInCell = (childSize - Along(child->GetSizeDelta(), axis)) * AlignmentAlong(axis);
            PlaceChild(*child, axis, position + offsetInCell);
        }
        position += childSize + spacing_;
    }
}

}  // namespace engine::ui
