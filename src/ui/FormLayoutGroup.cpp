/*
 * Lays out children in rows of a label and a field. The two calculate passes collect the children
 * and report the form's size; both set passes then run the same complete placement on the
 * collected children, so running it twice just repeats the assignments with the sizes current at
 * that time.
 */
#include "ui/FormLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"

namespace crownfield {

using engine::ui::RectAxis;

// The form takes the width it is given: it has no opinion on its own width.
void FormLayoutGroup::CalculateLayoutInputHorizontal() {
    CollectRectChildren();
    SetTotals(RectAxis::Horizontal, {-1.0f, -1.0f, -1.0f});
}

void FormLayoutGroup::CalculateLayoutInputVertical() {
    CollectRectChildren();
    const int rows = RowCount(static_cast<int>(RectChildren().size()));
    float tallest = 0.0f;
    for (const engine::ui::RectTransform* child : RectChildren())
        tallest = std::max(tallest, child->GetSize().y);
    // Gaps lie only between rows: 5 children make 3 rows and 2 gaps. The max keeps an empty form
    // from counting -1 gaps.
    const float gaps = verticalGap * static_cast<float>(std::max(rows - 1, 0));
    const float height = tallest * static_cast<float>(rows) + gaps + PaddingAlong(RectAxis::Vertical);
    SetTotals(RectAxis::Vertical, {height, height, height});
}

float FormLayoutGroup::TallestPreferredHeight() const {
    float tallest = 0.0f;
    for (const engine::ui::RectTransform* child : RectChildren())
        tallest = std::max(tallest, engine::ui::LayoutUtility::GetPreferredSize(*child, RectAxis::Vertical));
    return tallest;
}

void FormLayoutGroup::PlaceChildren() {
    const engine::ui::Padding& padding = GetPadding();
    const float innerWidth = OwnSize().x - padding.Horizontal();
    const float rowHeight = TallestPreferredHeight();
    const float labelSize = innerWidth * labelWidth;
    // With an inner width of 400 and the default fractions, the label gets 120, the gap 40 and the
    // field 240, starting 160 after the left padding.
    const float fieldStart = padding.left + labelSize + innerWidth * horizontalGap;
    const float fieldSize = innerWidth * (1.0f - labelWidth - horizontalGap);
    // Starts one row above the first, because each even child moves down a row before it is
    // placed; child 0 thus lands exactly at the top padding.
    float rowTop = padding.top - rowHeight - verticalGap;
    const auto& children = RectChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        engine::ui::RectTransform& child = *children[i];
        if (i % 2 == 0) {
            rowTop += rowHeight + verticalGap;
            PlaceChild(child, RectAxis::Horizontal, padding.left, labelSize);
        } else {
            PlaceChild(child, RectAxis::Horizontal, fieldStart, fieldSize);
        }
        // Only labels advance rowTop, so a field shares the row of the label before it.
        PlaceChild(child, RectAxis::Vertical, rowTop, rowHeight);
    }
}

}  // namespace crownfield
