#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

enum class GridConstraint {
    Flexible,          // as many columns as fit the width
    FixedColumnCount,  // `constraintCount` columns
    FixedRowCount,     // `constraintCount` rows
};
enum class GridStartAxis { Horizontal, Vertical };

// Children in cells of one size, filled from the upper left along the start axis. The occupied block
// of cells is placed by the child alignment.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 GetCellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) { cellSize_ = size; }
    Vector2 GetSpacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) { spacing_ = spacing; }
    GridStartAxis GetStartAxis() const { return startAxis_; }
    void SetStartAxis(GridStartAxis axis) { startAxis_ = axis; }
    GridConstraint GetConstraint() const { return constraint_; }
    void SetConstraint(GridConstraint constraint) { constraint_ = constraint; }
    int GetConstraintCount() const { return constraintCount_; }
    void SetConstraintCount(int count) { constraintCount_ = count < 1 ? 1 : count; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCells(RectAxis::Horizontal); }
    void SetLayoutVertical() override { SetCells(RectAxis::Vertical); }

private:
    struct GridShape {
        int columns = 1;
        int rows = 1;
    };

    int ChildCount() const { return static_cast<int>(RectChildren().size()); }
    // How many cells fit along an axis of the given length.
    int CellsFitting(RectAxis axis, float length) const;
    GridShape Shape() const;
    float LengthFor(RectAxis axis, int cells) const;
    void SetCells(RectAxis axis);

    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{};
    GridStartAxis startAxis_ = GridStartAxis::Horizontal;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine::ui
