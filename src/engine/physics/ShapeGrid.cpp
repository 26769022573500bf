/*
 * Keeps boxes, known by proxy numbers, in a sparse grid of square cells so that neighbours can be
 * found without comparing all boxes. Cells live in cells_ and are found through cellTable_, an
 * open-addressing hash table of indices into it. A box is listed in each cell it covers, or in
 * oversized_ when it would cover too many. The range stored with a proxy must match the cells that
 * list it, because removal walks that range.
 */
#include "engine/physics/ShapeGrid.h"

#include <algorithm>
#include <utility>

namespace engine::physics {

namespace {

// Cell coordinates stay well inside int32 so ranges and counts never overflow; far-away or broken
// coordinates (NaN) land in the border cells.
constexpr float kLargestCell = 1 << 28;
// Room a new cell starts with: more than the boxes a cell holds at the game's densities, so the lists
// rarely grow once the cells exist.
constexpr size_t kProxiesPerNewCell = 16;

// Works on unsigned values, so negative coordinates wrap in a defined way. The shift folds high
// bits into the low ones, which are all that the table's mask keeps.
uint32_t HashCell(int32_t x, int32_t y) {
    uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u;
    return h ^ (h >> 15);
}

}  // namespace

ShapeGrid::ShapeGrid(float cellSize) : cellSize_(cellSize), inverseCellSize_(1.0f / cellSize) {
    // The size must stay a power of two for the probing mask (size - 1) to work; Grow doubles it.
    // -1 marks an empty entry.
    cellTable_.assign(64, -1);
}

int32_t ShapeGrid::CellOf(float coordinate) const {
    // Rounds down and not towards zero, so cells have equal width on both sides of the origin:
    // with cells of 2, coordinate 5 gives 2 and -0.5 gives -1.
    const float cell = std::floor(coordinate * inverseCellSize_);
    // Written as a negated test so that NaN enters this branch too; it then fails the second
    // comparison and becomes cell 0, and never reaches the integer cast.
    if (!(cell > -kLargestCell))
        return cell < 0.0f ? static_cast<int32_t>(-kLargestCell) : 0;
    return static_cast<int32_t>(std::min(cell, kLargestCell));
}

ShapeGrid::CellRange ShapeGrid::RangeOf(const PlaneBox& box) const {
    return {CellOf(box.lower.x), CellOf(box.lower.y), CellOf(box.upper.x), CellOf(box.upper.y)};
}

const ShapeGrid::Cell* ShapeGrid::FindCell(int32_t x, int32_t y) const {
    const size_t mask = cellTable_.size() - 1;
    // Probes linearly from the hashed position. The search ends because the table is kept at most
    // half full, and an empty entry proves the cell absent because entries are not taken out one
    // by one.
    for (size_t slot = HashCell(x, y) & mask;; slot = (slot + 1) & mask) {
        const int32_t index = cellTable_[slot];
        if (index < 0)
            return nullptr;
        const Cell& cell = cells_[static_cast<size_t>(index)];
        if (cell.x == x && cell.y == y)
            return &cell;
    }
}

ShapeGrid::Cell* ShapeGrid::FindCell(int32_t x, int32_t y) {
    return const_cast<Cell*>(std::as_const(*this).FindCell(x, y));
}

ShapeGrid::Cell& ShapeGrid::FindOrAddCell(int32_t x, int32_t y) {
    // Grows before the table would pass half full: with 64 entries, the 33rd cell (33 * 2 = 66)
    // doubles it to 128. Adding a cell may move cells_, so a Cell reference from an earlier call
    // must not be kept.
    if ((cells_.size() + 1) * 2 > cellTable_.size())
        Grow();
    const size_t mask = cellTable_.size() - 1;
    for (size_t slot = HashCell(x, y) & mask;; slot = (slot + 1) & mask) {
        const int32_t index = cellTable_[slot];
        if (index < 0) {
            cellTable_[slot] = static_cast<int32_t>(cells_.size());
            cells_.push_back({x, y, {}});
            cells_.back().proxies.reserve(kProxiesPerNewCell);
            return cells_.back();
        }
        Cell& cell = cells_[static_cast<size_t>(index)];
        if (cell.x == x && cell.y == y)
            return cell;
    }
}

void ShapeGrid::Grow() {
    cellTable_.assign(cellTable_.size() * 2, -1);
    const size_t mask = cellTable_.size() - 1;
    // Every position depends on the mask, so all cells are hashed anew. They are known to be
    // distinct, so the first empty entry will do.
    for (size_t index = 0; index < cells_.size(); ++index) {
        size_t slot = HashCell(cells_[index].x, cells_[index].y) & mask;
        while (cellTable_[slot] >= 0)
            slot = (slot + 1) & mask;
        cellTable_[slot] = static_cast<int32_t>(index);
    }
}

void ShapeGrid::Insert(uint32_t proxy, const PlaneBox& box) {
    if (proxy >= proxies_.size()) {
        proxies_.resize(proxy + 1);
        boxes_.resize(proxy + 1);
    }
    // Clears the old listing while the stored range still describes it; otherwise the proxy would
    // be listed twice.
    if (proxies_[proxy].present)
        Remove(proxy);
    Proxy& entry = proxies_[proxy];
    boxes_[proxy] = box;
    entry.cells = RangeOf(box);
    entry.present = true;
    // A huge box goes in one separate list, which keeps the cost of adding and moving it
    // independent of its area.
    entry.oversized = entry.cells.Count() > kMaxCellsPerBox;
    if (entry.oversized) {
        oversized_.push_back(proxy);
    } else {
        AddToCells(proxy);
    }
}

void ShapeGrid::Move(uint32_t proxy, const PlaneBox& box) {
    if (!Contains(proxy)) {
        Insert(proxy, box);
        return;
    }
    Proxy& entry = proxies_[proxy];
    const CellRange cells = RangeOf(box);
    // The exact box is stored even when the cell range is unchanged, which is the cheap case for
    // small moves.
    boxes_[proxy] = box;
    if (cells == entry.cells)
        return;
    const bool oversized = cells.Count() > kMaxCellsPerBox;
    if (entry.oversized || oversized) {
        Remove(proxy);
        Insert(proxy, box);
        return;
    }
    // The old range must be cleared before entry.cells is overwritten, since RemoveFromCells reads
    // it from there.
    RemoveFromCells(proxy);
    entry.cells = cells;
    AddToCells(proxy);
}

void ShapeGrid::Remove(uint32_t proxy) {
    if (!Contains(proxy))
        return;
    Proxy& entry = proxies_[proxy];
    if (entry.oversized) {
        std::erase(oversized_, proxy);
    } else {
        RemoveFromCells(proxy);
    }
    entry.present = false;
    entry.oversized = false;
}

void ShapeGrid::AddToCells(uint32_t proxy) {
    const CellRange range = proxies_[proxy].cells;
    for (int32_t y = range.minY; y <= range.maxY; ++y) {
        for (int32_t x = range.minX; x <= range.maxX; ++x)
            FindOrAddCell(x, y).proxies.push_back(proxy);
    }
}

void ShapeGrid::RemoveFromCells(uint32_t proxy) {
    const CellRange range = proxies_[proxy].cells;
    for (int32_t y = range.minY; y <= range.maxY; ++y) {
        for (int32_t x = range.minX; x <= range.maxX; ++x) {
            Cell* cell = FindCell(x, y);
            if (cell == nullptr)
                continue;
            std::vector<uint32_t>& list = cell->proxies;
            // Overwrites the entry with the last one and shortens the list, so the order within a
            // cell is not kept. An emptied cell stays, with its storage, for the next box.
            auto found = std::find(list.begin(), list.end(), proxy);
            if (found != list.end()) {
                *found = list.back();
                list.pop_back();
            }
        }
    }
}

// Gives each query a new number to compare with the proxies' seen marks, so marks need no clearing
// between queries. When the counter wraps to 0, old marks could match again, so all are reset and
// counting restarts at 1.
uint32_t ShapeGrid::NextQuery() const {
    if (++query_ == 0) {
        for (const Proxy& proxy : proxies_)
            proxy.seen = 0;
        query_ = 1;
    }
    return query_;
}

}  // namespace engine::physics
