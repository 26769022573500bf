#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine::physics {

// An axis-aligned box on the ground plane; touching boxes overlap.
struct PlaneBox {
    Vector2 lower;
    Vector2 upper;

    bool Overlaps(const PlaneBox& other) const {
        return lower.x <= other.upper.x && other.lower.x <= upper.x && lower.y <= other.upper.y &&
               other.lower.y <= upper.y;
    }
};

// The physics world's broad phase: one box per collider in a uniform grid of square cells, each box
// listed in every cell it touches. A box that moves within its cells only has its bounds rewritten, so at
// a steady density every box costs the same however many there are. Boxes larger than kMaxCellsPerBox
// cells are kept aside and compared with every box. Once its lists have grown, nothing here allocates.
//
// Boxes are numbered by the caller (`proxy`: small numbers, reused once removed). Orders of visits are
// not stable over changes: callers that need an order sort what they found.
class ShapeGrid {
public:
    static constexpr int64_t kMaxCellsPerBox = 4096;

    explicit ShapeGrid(float cellSize);

    void Insert(uint32_t proxy, const PlaneBox& box);
    void Move(uint32_t proxy, const PlaneBox& box);
    void Remove(uint32_t proxy);
    bool Contains(uint32_t proxy) const { return proxy < proxies_.size() && proxies_[proxy].present; }

    // visit(a, b) once for every two boxes that overlap.
    template <class Visit>
    void ForEachOverlappingPair(Visit&& visit) const;
    // visit(proxy) once for every box that overlaps `box`.
    template <class Visit>
    void ForEachOverlapping(const PlaneBox& box, Visit&& visit) const;
    // visit(proxy) once for every box listed in a cell the segment from `from` to `to` crosses, cell by
    // cell from `from` on. visit returns the share of the segment (0 to 1) still wanted, so a hit found
    // early ends the walk at the cell that holds it.
    template <class Visit>
    void ForEachAlongSegment(Vector2 from, Vector2 to, Visit&& visit) const;

private:
    struct CellRange {
        int32_t minX = 0;
        int32_t minY = 0;
        int32_t maxX = -1;
        int32_t maxY = -1;

        int64_t Count() const {
            return (static_cast<int64_t>(maxX) - minX + 1) * (static_cast<int64_t>(maxY) - minY + 1);
        }
        bool operator==(const CellRange&) const = default;
    };
    struct Proxy {
        CellRange cells;
        bool present = false;
        bool oversized = false;
        mutable uint32_t seen = 0;  // the query that visited it last
    };
    struct Cell {
        int32_t x = 0;
        int32_t y = 0;
        std::vector<uint32_t> proxies;
    };

    int32_t CellOf(float coordinate) const;
    CellRange RangeOf(const PlaneBox& box) const;
    const Cell* FindCell(int32_t x, int32_t y) const;
    Cell* FindCell(int32_t x, int32_t y);
    Cell& FindOrAddCell(int32_t x, int32_t y);
    void Grow();
    void AddToCells(uint32_t proxy);
    void RemoveFromCells(uint32_t proxy);
    // A fresh mark for one query's visits.
    uint32_t NextQuery() const;
    // Visits the proxies of one cell that overlap `box` and were not visited in this query yet.
    template <class Visit>
    void VisitCell(const Cell& cell, const PlaneBox& box, uint32_t query, Visit& visit) const;

    float cellSize_;
    float inverseCellSize_;
    std::vector<Proxy> proxies_;
    // The boxes by proxy, apart from the rest: the walk over candidate pairs reads them in no order, and
    // packed they take up few cache lines.
    std::vector<PlaneBox> boxes_;
    std::vector<Cell> cells_;         // never removed: an emptied cell is likely to fill again
    std::vector<int32_t> cellTable_;  // open addressing over cell coordinates: index into cells_, or -1
    std::vector<uint32_t> oversized_;
    mutable uint32_t query_ = 0;
};

template <class Visit>
void ShapeGrid::ForEachOverlappingPair(Visit&& visit) const {
    for (const Cell& cell : cells_) {
        const std::vector<uint32_t>& list = cell.proxies;
        for (size_t i = 0; i + 1 < list.size(); ++i) {
            const PlaneBox& a = boxes_[list[i]];
            for (size_t j = i + 1; j < list.size(); ++j) {
                const PlaneBox& b = boxes_[list[j]];
                if (!a.Overlaps(b))
                    continue;
                // Two boxes share every cell their overlap touches; the pair belongs to the cell of the
                // overlap's lower corner.
                if (CellOf(a.lower.x > b.lower.x ? a.lower.x : b.lower.x) != cell.x ||
                    CellOf(a.lower.y > b.lower.y ? a.lower.y : b.lower.y) != cell.y)
                    continue;
                visit(list[i], list[j]);
            }
        }
    }
    for (size_t i = 0; i < oversized_.size(); ++i) {
        const uint32_t large = oversized_[i];
        const PlaneBox& box = boxes_[large];
        for (uint32_t other = 0; other < proxies_.size(); ++other) {
            const Proxy& proxy = proxies_[other];
            if (!proxy.present || other == large || (proxy.oversized && other < large))
                continue;
            if (box.Overlaps(boxes_[other]))
                visit(large, other);
        }
    }
}

template <class Visit>
void ShapeGrid::VisitCell(const Cell& cell, const PlaneBox& box, uint32_t query, Visit& visit) const {
    for (uint32_t proxy : cell.proxies) {
        const Proxy& entry = proxies_[proxy];
        if (entry.seen == query)
            continue;
        entry.seen = query;
        if (boxes_[proxy].Overlaps(box))
            visit(proxy);
    }
}

template <class Visit>
void ShapeGrid::ForEachOverlapping(const PlaneBox& box, Visit&& visit) const {
    const uint32_t query = NextQuery();
    const CellRange range = RangeOf(box);
    if (range.Count() > static_cast<int64_t>(cells_.size())) {
        for (const Cell& cell : cells_) {
            if (cell.x >= range.minX && cell.x <= range.maxX && cell.y >= range.minY && cell.y <= range.maxY)
                VisitCell(cell, box, query, visit);
        }
    } else {
        for (int32_t y = range.minY; y <= range.maxY; ++y) {
            for (int32_t x = range.minX; x <= range.maxX; ++x) {
                if (const Cell* cell = FindCell(x, y))
                    VisitCell(*cell, box, query, visit);
            }
        }
    }
    for (uint32_t large : oversized_) {
        if (boxes_[large].Overlaps(box))
            visit(large);
    }
}

template <class Visit>
void ShapeGrid::ForEachAlongSegment(Vector2 from, Vector2 to, Visit&& visit) const {
    const uint32_t query = NextQuery();
    const PlaneBox bounds{{from.x < to.x ? from.x : to.x, from.y < to.y ? from.y : to.y},
                          {from.x > to.x ? from.x : to.x, from.y > to.y ? from.y : to.y}};
    float wanted = 1.0f;
    for (uint32_t large : oversized_) {
        proxies_[large].seen = query;
        if (boxes_[large].Overlaps(bounds))
            wanted = visit(large);
    }
    auto keepWanted = [&](uint32_t proxy) { wanted = visit(proxy); };
    auto visitCell = [&](const Cell& cell) { VisitCell(cell, bounds, query, keepWanted); };
    // A segment that crosses more cells than there are walks the cells there are instead.
    const CellRange range = RangeOf(bounds);
    const int64_t crossings = (static_cast<int64_t>(range.maxX) - range.minX) + (range.maxY - range.minY) + 1;
    if (crossings > static_cast<int64_t>(cells_.size())) {
        for (const Cell& cell : cells_) {
            if (cell.x >= range.minX && cell.x <= range.maxX && cell.y >= range.minY && cell.y <= range.maxY)
                visitCell(cell);
        }
        return;
    }
    // Cell by cell along the segment (a digital differential analyser): t is the share of the segment
    // at which it leaves the current cell across a vertical (x) or horizontal (y) cell edge.
    const Vector2 delta = to - from;
    int32_t x = CellOf(from.x);
    int32_t y = CellOf(from.y);
    const int32_t stepX = delta.x > 0.0f ? 1 : -1;
    const int32_t stepY = delta.y > 0.0f ? 1 : -1;
    constexpr float kNever = std::numeric_limits<float>::infinity();
    const auto firstEdge = [&](float start, float d, int32_t cell) {
        if (d == 0.0f)
            return kNever;
        const float edge = static_cast<float>(d > 0.0f ? cell + 1 : cell) * cellSize_;
        return (edge - start) / d;
    };
    float leaveX = firstEdge(from.x, delta.x, x);
    float leaveY = firstEdge(from.y, delta.y, y);
    const float acrossX = delta.x != 0.0f ? cellSize_ / std::abs(delta.x) : kNever;
    const float acrossY = delta.y != 0.0f ? cellSize_ / std::abs(delta.y) : kNever;
    for (int64_t step = 0; step <= crossings; ++step) {
        if (const Cell* cell = FindCell(x, y))
            visitCell(*cell);
        const float leave = leaveX < leaveY ? leaveX : leaveY;
        if (!(leave <= wanted))
            return;
        if (!(leave <= 1.0f))
            break;
        if (leaveX < leaveY) {
            x += stepX;
            leaveX += acrossX;
        } else {
            y += stepY;
            leaveY += acrossY;
        }
    }
    // The walk's sums of cell widths may stop a cell short of the end.
    if (const Cell* cell = FindCell(CellOf(to.x), CellOf(to.y)))
        visitCell(*cell);
}

}  // namespace engine::physics
