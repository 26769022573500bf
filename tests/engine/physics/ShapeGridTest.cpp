/*
 * Compares ShapeGrid with brute force: overlapping pairs, box queries and segment walks must give
 * what checking each box in turn gives. The tests keep their own copy of the boxes under the same
 * proxy numbers, and each change has to be made to both sides or they drift apart. Boxes come from
 * a seeded generator, so a failure can be repeated from its seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/ShapeGrid.h"

namespace engine::physics {
namespace {

constexpr float kCell = 2.0f;

// Boxes of every kind the grid keeps apart: inside one cell, across a few, across hundreds, and larger than
// the grid takes (kept aside), on both sides of the origin.
class Boxes {
public:
    explicit Boxes(unsigned seed) : random_(seed) {}

    PlaneBox Random() {
        std::uniform_real_distribution<float> where(-40.0f, 40.0f);
        // Of twenty equally likely values, twelve give a small box, six a middling one, one a
        // large one and one the 200 unit box.
        std::uniform_int_distribution<int> kind(0, 19);
        const int k = kind(random_);
        const float size = k < 12   ? Size(0.1f, 1.5f)
                           : k < 18 ? Size(1.5f, 9.0f)
                           : k < 19 ? Size(20.0f, 60.0f)
                                    : 200.0f;
        // Braces fix the order of the two draws from left to right, so a seed keeps giving the
        // same box.
        const Vector2 lower{where(random_), where(random_)};
        return {lower, lower + Vector2{size, size * Size(0.3f, 1.0f)}};
    }
    // Also serves the tests as their source of random steps and chances.
    float Size(float from, float to) { return std::uniform_real_distribution<float>(from, to)(random_); }
    std::mt19937& Random32() { return random_; }

private:
    std::mt19937 random_;
};

using Pairs = std::set<std::pair<uint32_t, uint32_t>>;

// The grid may report a pair either way round. Smaller first matches `expected`, whose pairs come
// from walking a map in key order.
std::pair<uint32_t, uint32_t> Ordered(uint32_t a, uint32_t b) {
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

// The grid against a plain list, through inserts, moves (small steps and jumps) and removals: every
// overlapping pair exactly once, and every box that overlaps a query box exactly once.
TEST(ShapeGrid, FindsWhatComparingEveryBoxFinds) {
    for (unsigned seed : {1u, 2u, 3u}) {
        Boxes boxes(seed);
        ShapeGrid grid(kCell);
        std::map<uint32_t, PlaneBox> present;
        for (uint32_t proxy = 0; proxy < 300; ++proxy) {
            present[proxy] = boxes.Random();
            grid.Insert(proxy, present[proxy]);
        }
        for (int round = 0; round < 12; ++round) {
            for (auto& [proxy, box] : present) {
                // About half the boxes drift by up to 0.7 on each axis, about one in twenty jumps
                // (a half times a tenth), and the rest are passed to Move with the box they
                // already have.
                if (boxes.Size(0.0f, 1.0f) < 0.5f) {
                    const Vector2 step{boxes.Size(-0.7f, 0.7f), boxes.Size(-0.7f, 0.7f)};
                    box = {box.lower + step, box.upper + step};
                } else if (boxes.Size(0.0f, 1.0f) < 0.1f) {
                    box = boxes.Random();
                }
                grid.Move(proxy, box);
            }
            // Ten go and ten come in each round, so the count starts each round at 300 and the
            // modulus below is never zero.
            for (int removal = 0; removal < 10; ++removal) {
                auto gone =
                    std::next(present.begin(), static_cast<long>(boxes.Random32()() % present.size()));
                // The grid is told first, because erasing from the map ends the iterator that
                // holds the proxy number.
                grid.Remove(gone->first);
                present.erase(gone);
            }
            // Round 0 adds 300 to 309, round 1 adds 310 to 319, and so on, so the number of a
            // removed box is not used again.
            for (uint32_t proxy = 300 + static_cast<uint32_t>(round) * 10; proxy < 310 + round * 10u;
                 ++proxy) {
                present[proxy] = boxes.Random();
                grid.Insert(proxy, present[proxy]);
            }

            Pairs expected;
            for (auto a = present.begin(); a != present.end(); ++a)
                for (auto b = std::next(a); b != present.end(); ++b)
                    if (a->second.Overlaps(b->second))
                        expected.insert({a->first, b->first});
            Pairs found;
            // The set swallows repeats, so visits are counted as well to catch a pair reported
            // twice.
            int visits = 0;
            grid.ForEachOverlappingPair([&](uint32_t a, uint32_t b) {
                ++visits;
                found.insert(Ordered(a, b));
            });
            ASSERT_EQ(found, expected) << "seed " << seed << ", round " << round;
            ASSERT_EQ(visits, static_cast<int>(expected.size())) << "each pair once";

            for (int q = 0; q < 20; ++q) {
                const PlaneBox query = boxes.Random();
                // A multiset keeps repeats, so a box visited twice makes the comparison fail.
                std::multiset<uint32_t> seen;
                grid.ForEachOverlapping(query, [&](uint32_t proxy) { seen.insert(proxy); });
                std::multiset<uint32_t> overlapping;
                for (const auto& [proxy, box] : present)
                    if (box.Overlaps(query))
                        overlapping.insert(proxy);
                ASSERT_EQ(seen, overlapping) << "seed " << seed << ", round " << round << ", query " << q;
            }
        }
    }
}

// Where the segment from `from` to `to` first meets `box`, as a share of the segment; none when it misses.
std::optional<float> EntryOf(const PlaneBox& box, Vector2 from, Vector2 to) {
    // Starts with the whole segment, 0 to 1, and narrows it on each axis to the part between the
    // box's edges. Going from x = 0 to 10 against a box from 2 to 4 leaves 0.2 to 0.4, so the
    // entry is 0.2 if y stays inside. A start inside the box gives 0.
    float enter = 0.0f;
    float leave = 1.0f;
    const float start[2] = {from.x, from.y};
    const float delta[2] = {to.x - from.x, to.y - from.y};
    const float lower[2] = {box.lower.x, box.lower.y};
    const float upper[2] = {box.upper.x, box.upper.y};
    for (int axis = 0; axis < 2; ++axis) {
        // Without movement on this axis there is nothing to divide by: the start is either between
        // the edges, which count as inside, or the segment misses.
        if (delta[axis] == 0.0f) {
            if (start[axis] < lower[axis] || start[axis] > upper[axis])
                return std::nullopt;
            continue;
        }
        float t0 = (lower[axis] - start[axis]) / delta[axis];
        float t1 = (upper[axis] - start[axis]) / delta[axis];
        // Going backwards meets the upper edge first, so the two shares change places.
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    // Equal values still count as a hit, as when the segment touches just a corner.
    if (enter > leave)
        return std::nullopt;
    return enter;
}

// Segments in every direction, along the axes, on cell edges and of no length: the walk reaches every box
// the segment crosses, and when each visit keeps only what lies before the nearest box met so far, the
// nearest box is still found.
TEST(ShapeGrid, ASegmentsWalkReachesEveryBoxItCrossesAndTheNearestFirstEnough) {
    Boxes boxes(7);
    ShapeGrid grid(kCell);
    std::vector<PlaneBox> all;
    // Proxies are numbered like the indices of `all`, so a visit can look up its box.
    for (uint32_t proxy = 0; proxy < 250; ++proxy) {
        all.push_back(boxes.Random());
        grid.Insert(proxy, all.back());
    }
    // With cells 2 wide, the lines at 4, 2 and -10 lie on cell edges. The segment at 3.3 has no
    // length, and the last one is only a thousandth long.
    std::vector<std::pair<Vector2, Vector2>> segments{
        {{-39.0f, 0.5f}, {39.0f, 0.5f}},         {{0.5f, 39.0f}, {0.5f, -39.0f}},
        {{-30.0f, -30.0f}, {30.0f, 30.0f}},      {{4.0f, 4.0f}, {-6.0f, 4.0f}},
        {{2.0f, -10.0f}, {2.0f, 10.0f}},         {{3.3f, 3.3f}, {3.3f, 3.3f}},
        {{-10.0f, 6.0f}, {-10.0f, 6.0f + 1e-3f}}};
    for (int i = 0; i < 60; ++i) {
        const PlaneBox a = boxes.Random();
        const PlaneBox b = boxes.Random();
        segments.push_back({a.lower, b.lower});
    }
    for (const auto& [from, to] : segments) {
        std::set<uint32_t> reached;
        grid.ForEachAlongSegment(from, to, [&](uint32_t proxy) {
            reached.insert(proxy);
            // Returning 1 keeps the whole segment open, so this walk is not cut short.
            return 1.0f;
        });
        // Entries lie between 0 and 1, so 2 stands for no box met.
        float nearest = 2.0f;
        for (uint32_t proxy = 0; proxy < all.size(); ++proxy) {
            if (std::optional<float> entry = EntryOf(all[proxy], from, to)) {
                // Checked one way only: the walk may also visit boxes that the segment does not
                // cross.
                EXPECT_TRUE(reached.count(proxy)) << "box " << proxy << " from (" << from.x << ", " << from.y
                                                  << ") to (" << to.x << ", " << to.y << ")";
                nearest = std::min(nearest, *entry);
            }
        }
        float found = 2.0f;
        grid.ForEachAlongSegment(from, to, [&](uint32_t proxy) {
            if (std::optional<float> entry = EntryOf(all[proxy], from, to))
                found = std::min(found, *entry);
            // The returned share limits the rest of the walk. It is capped at 1, the segment's
            // end, because `found` stays at 2 until a box is met.
            return std::min(found, 1.0f);
        });
        // Exact equality is fair here, as both sides take the smallest of results from the same
        // EntryOf calls.
        EXPECT_EQ(found, nearest) << "from (" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y
                                  << ")";
    }
}

}  // namespace
}  // namespace engine::physics
