/*
 * Lays out children in a grid of equal cells, one axis at a time. The two input passes gather the
 * children and turn a column or row count into a length for the parent. The set passes both go
 * through one routine, which works out the grid's shape afresh and places the children along the
 * asked axis only. In flexible mode the row count comes from the group's current width, so the
 * width must be final before the vertical input is calculated.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Integer division rounded up, for a positive divisor: 7 children over 3 columns give (7 + 2) / 3
// = 3 rows.
int CeilDiv(int value, int divisor) {
    return (value + divisor - 1) / divisor;
}

}  // namespace

// A run of n cells has only n - 1 gaps, so one gap is taken back: 3 cells of 100 with gaps of 10
// and no padding need 110 * 3 - 10 = 320.
float GridLayoutGroup::LengthFor(RectAxis axis, int cells) const {
    float cell = Along(cellSize_, axis), gap = Along(spacing_, axis);
    return PaddingAlong(axis) + (cell + gap) * static_cast<float>(cells) - gap;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    CollectRectChildren();
    int count = ChildCount();
    int minColumns = 1, preferredColumns = 1;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        minColumns = preferredColumns = std::max(1, CeilDiv(count, constraintCount_));
    } else {
        // The preferred shape is close to a square: 10 children give a root of about 3.16, so 4
        // columns. The minimum stays at one column.
        preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
    }
    SetTotals(RectAxis::Horizontal, {LengthFor(RectAxis::Horizontal, minColumns),
                                     LengthFor(RectAxis::Horizontal, preferredColumns), 0.0f});
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    CollectRectChildren();
    int count = ChildCount();
    int rows = 1;
    if (constraint_ == GridConstraint::FixedColumnCount)
        rows = std::max(1, CeilDiv(count, constraintCount_));
    else if (constraint_ == GridConstraint::FixedRowCount)
        rows = constraintCount_;
    else
        rows = std::max(1, CeilDiv(count, CellsFitting(RectAxis::Horizontal, OwnSize().x)));
    float height = LengthFor(RectAxis::Vertical, rows);
    SetTotals(RectAxis::Vertical, {height, height, 0.0f});
}

// The inverse of LengthFor: the last cell needs no gap, so one gap is added to the length before
// dividing. A length of 320 with cells of 100, gaps of 10 and no padding gives 330 / 110 = 3.
int GridLayoutGroup::CellsFitting(RectAxis axis, float length) const {
    float cell = Along(cellSize_, axis), gap = Along(spacing_, axis);
    // A spacing negative enough to cancel the cell would make the division meaningless, so all
    // children count as fitting.
    if (cell + gap <= 0.0f)
        return std::max(1, ChildCount());
    // The small allowance keeps an exact fit from losing a cell to rounding.
    return std::max(
        1, static_cast<int>(std::floor((length - PaddingAlong(axis) + gap + 0.001f) / (cell + gap))));
}

GridLayoutGroup::GridShape GridLayoutGroup::Shape() const {
    int count = std::max(1, ChildCount());
    GridShape shape;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        shape.columns = constraintCount_;
        shape.rows = CeilDiv(count, shape.columns);
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        shape.rows = constraintCount_;
        shape.columns = CeilDiv(count, shape.rows);
    } else {
        shape.columns = CellsFitting(RectAxis::Horizontal, OwnSize().x);
        shape.rows = CellsFitting(RectAxis::Vertical, OwnSize().y);
    }
    return shape;
}

void GridLayoutGroup::SetCells(RectAxis axis) {
    int count = ChildCount();
    if (count == 0)
        return;
    GridShape shape = Shape();
    bool rowsFirst = startAxis_ == GridStartAxis::Horizontal;
    // Clamping to the children present makes the alignment act on occupied cells only: 2 children
    // in 4 fixed columns are aligned as a block 2 cells wide. The early return on no children
    // keeps the upper limit at 1 or more.
    int cellsAlongStart = std::clamp(rowsFirst ? shape.columns : shape.rows, 1, count);
    int cellsAcross = std::clamp(rowsFirst ? shape.rows : shape.columns, 1, CeilDiv(count, cellsAlongStart));
    int usedColumns = rowsFirst ? cellsAlongStart : cellsAcross;
    int usedRows = rowsFirst ? cellsAcross : cellsAlongStart;

    int usedCells = axis == RectAxis::Horizontal ? usedColumns : usedRows;
    float cell = Along(cellSize_, axis), gap = Along(spacing_, axis);
    float required = cell * static_cast<float>(usedCells) + gap * static_cast<float>(usedCells - 1);
    float start = StartOffset(axis, required);

    for (int i = 0; i < count; ++i) {
        // With 3 cells along a horizontal start axis, child 4 lands in column 1, row 1; with a
        // vertical one the two formulas swap.
        int column = rowsFirst ? i % cellsAlongStart : i / cellsAlongStart;
        int row = rowsFirst ? i / cellsAlongStart : i % cellsAlongStart;
        int index = axis == RectAxis::Horizontal ? column : row;
        PlaceChild(*RectChildren()[static_cast<size_t>(i)], axis,
                   start + (cell + gap) * static_cast<float>(index), cell);
    }
}

}  // namespace engine::ui
