#pragma once

#include "engine/ui/LayoutGroup.h"

namespace crownfield {

// A two-column form: children in pairs, a label (even positions) and the field beside it (odd
// positions), one pair per row. Columns are fractions of the inner width; every row is as tall as the
// tallest preferred child height.
class FormLayoutGroup : public engine::ui::LayoutGroup {
public:
    float labelWidth = 0.3f;     // fraction of the inner width
    float horizontalGap = 0.1f;  // fraction of the inner width
    float verticalGap = 0.0f;    // interface units between rows

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { PlaceChildren(); }
    void SetLayoutVertical() override { PlaceChildren(); }

    static int RowCount(int childCount) { return (childCount + 1) / 2; }

private:
    void PlaceChildren();
    float TallestPreferredHeight() const;
};

}  // namespace crownfield
