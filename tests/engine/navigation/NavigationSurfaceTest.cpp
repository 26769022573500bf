/*
 * Checks the walkable surface by itself, without agents or a running engine: tiles are added or
 * removed and the surface is then asked for nearest points and paths. Expected values follow from
 * two lengths, the 10-unit tile and the 0.4 clearance kept from outer edges. Path queries write
 * their corners into a vector passed by the caller, and the tests judge them by count, by length
 * and by the area they cross. SurfaceField uses the default grid, while ShiftedGrid repeats the
 * basic checks with a moved origin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/navigation/NavigationSurface.h"

namespace engine::navigation {
namespace {

constexpr float kTile = 10.0f;      // the default tile size
constexpr float kClearance = 0.4f;  // the default agent radius, kept from every edge

// Sums the straight pieces between neighbouring corners. An empty list or a single corner gives 0,
// as the loop starts at the second one.
float PathLength(const std::vector<Vector3>& corners) {
    float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i)
        length += Vector3::Distance(corners[i - 1], corners[i]);
    return length;
}

// Strict on all four sides, so a point on the border belongs to no tile. Tile (1, 1) covers 10 < x
// < 20 and 10 < z < 20.
bool InsideTile(const Vector3& point, int tileX, int tileZ) {
    return point.x > tileX * kTile && point.x < (tileX + 1) * kTile && point.z > tileZ * kTile &&
           point.z < (tileZ + 1) * kTile;
}

// A field of width × depth land tiles from tile (0, 0).
class SurfaceField : public ::testing::Test {
protected:
    // A failing ASSERT leaves only this helper, not the test that called it; the test is marked as
    // failed but goes on.
    void AddField(int width, int depth) {
        for (int z = 0; z < depth; ++z)
            for (int x = 0; x < width; ++x)
                ASSERT_TRUE(surface.AddTile(x, z));
    }

    NavigationSurface surface;
};

struct NearestCase {
    const char* name;
    Vector3 point;
    float radius;
    bool found;
    Vector3 expected;  // when found
};

void PrintTo(const NearestCase& c, std::ostream* out) {
    *out << c.name;
}

// Takes the surface from SurfaceField, which is already a Test, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class NearestPoint : public SurfaceField, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(NearestPoint, FindsTheWalkablePointWithinTheRadius) {
    AddField(1, 1);
    const NearestCase& c = GetParam();
    // A value no case expects, so that a failed query which still writes to its output is noticed.
    Vector3 nearest{-99.0f, -99.0f, -99.0f};
    ASSERT_EQ(surface.FindNearestPoint(c.point, c.radius, nearest), c.found);
    if (c.found) {
        EXPECT_NEAR(nearest.x, c.expected.x, 0.05f);
        EXPECT_NEAR(nearest.y, c.expected.y, 0.1f);
        EXPECT_NEAR(nearest.z, c.expected.z, 0.05f);
    } else {
        EXPECT_EQ(nearest, (Vector3{-99.0f, -99.0f, -99.0f})) << "left untouched";
    }
}

// From x = -1 the nearest walkable point is x = 0.4, 1.4 units away: within a radius of 2 but not
// of 1. From the corner (11, 11) it is 1.4 on both axes, about 1.98 in all, which fits into 2.5.
INSTANTIATE_TEST_SUITE_P(
    OneTile, NearestPoint,
    ::testing::Values(NearestCase{"Inside", {3.0f, 0.0f, 6.0f}, 0.5f, true, {3.0f, 0.0f, 6.0f}},
                      NearestCase{"AboveInside", {3.0f, 0.4f, 6.0f}, 0.5f, true, {3.0f, 0.0f, 6.0f}},
                      NearestCase{
                          "OutsideWithinRadius", {-1.0f, 0.0f, 5.0f}, 2.0f, true, {kClearance, 0.0f, 5.0f}},
                      NearestCase{"OutsideCornerWithinRadius",
                                  {11.0f, 0.0f, 11.0f},
                                  2.5f,
                                  true,
                                  {kTile - kClearance, 0.0f, kTile - kClearance}},
                      NearestCase{"OutsideBeyondRadius", {-1.0f, 0.0f, 5.0f}, 1.0f, false, {}},
                      NearestCase{"FarAway", {100.0f, 0.0f, 100.0f}, 5.0f, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SurfaceField, EmptySurfaceHasNoWalkablePoint) {
    Vector3 nearest;
    EXPECT_FALSE(surface.FindNearestPoint({5.0f, 0.0f, 5.0f}, 10.0f, nearest));
    std::vector<Vector3> corners;
    EXPECT_FALSE(surface.FindPath({5.0f, 0.0f, 5.0f}, {6.0f, 0.0f, 5.0f}, corners));
}

// A 3 × 3 field with the centre tile locked: paths from the left-middle to the right-middle tile.
class LockedCentreTile : public SurfaceField {
protected:
    void SetUp() override {
        AddField(3, 3);
        ASSERT_TRUE(surface.RemoveTile(1, 1));
    }

    const Vector3 leftMiddle{5.0f, 0.0f, 15.0f};
    const Vector3 rightMiddle{25.0f, 0.0f, 15.0f};
};

TEST_F(LockedCentreTile, PathGoesAroundTheMissingTile) {
    std::vector<Vector3> corners;
    ASSERT_TRUE(surface.FindPath(leftMiddle, rightMiddle, corners));
    // Start, end and at least one turn: two corners would be a straight line through the hole.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(Vector3::Distance(corners.front(), leftMiddle), 0.0f, 0.1f);
    EXPECT_NEAR(Vector3::Distance(corners.back(), rightMiddle), 0.0f, 0.1f);
    // Around one side of the hole, keeping the clearance: longer than the straight 20 units, shorter than
    // squaring the hole's corners (a path around the far edge of the field would be far longer still).
    const float squaredCorners =
        2.0f * std::hypot(5.0f - kClearance, 5.0f + kClearance) + kTile + 2 * kClearance;
    // With the numbers put in, squaredCorners is about 25: two legs of hypot(4.6, 5.4), about 7.1
    // each, from a middle point to a corner of the hole widened by the clearance, and 10.8 along
    // its side. The path must therefore be between 21 and 25 units long.
    EXPECT_GT(PathLength(corners), 20.0f + 1.0f);
    EXPECT_LT(PathLength(corners), squaredCorners);
    for (const Vector3& corner : corners)
        EXPECT_FALSE(InsideTile(corner, 1, 1)) << corner.x << ", " << corner.z;
    // Corners outside the hole are not enough, because the line between two of them could still
    // cross it. Each segment is sampled at about twenty points.
    for (size_t i = 1; i < corners.size(); ++i) {
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            const Vector3 onSegment = Vector3::Lerp(corners[i - 1], corners[i], t);
            EXPECT_FALSE(InsideTile(onSegment, 1, 1)) << "segment " << i << " crosses the hole";
        }
    }
}

// With the tile back only start and end remain as corners, so the new tile has joined its
// neighbours on both sides and left no trace of the detour.
TEST_F(LockedCentreTile, AddingTheTileBackMakesThePathStraight) {
    ASSERT_TRUE(surface.AddTile(1, 1));
    std::vector<Vector3> corners;
    ASSERT_TRUE(surface.FindPath(leftMiddle, rightMiddle, corners));
    EXPECT_EQ(corners.size(), 2u);
    EXPECT_NEAR(PathLength(corners), 20.0f, 0.1f);
}

TEST_F(LockedCentreTile, PointsOnTheMissingTileAreOffTheSurface) {
    Vector3 nearest;
    // From the centre of the hole the nearest walkable ground is 5 + 0.4 units away, beyond the
    // radius of 2.
    EXPECT_FALSE(surface.FindNearestPoint({15.0f, 0.0f, 15.0f}, 2.0f, nearest));
    std::vector<Vector3> corners;
    EXPECT_FALSE(surface.FindPath(leftMiddle, {15.0f, 0.0f, 15.0f}, corners));
    EXPECT_TRUE(corners.empty());
}

TEST_F(SurfaceField, TilesAddedAtOnceJoinLikeTilesAddedOneByOne) {
    // Eight placements in row order with default tiles; the same list feeds both surfaces, so they
    // differ only in how the tiles were added.
    std::vector<NavigationTilePlacement> ring;
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 3; ++x)
            if (x != 1 || z != 1)
                ring.push_back({x, z, {}});
    surface.AddTiles(ring);
    NavigationSurface oneByOne;
    for (const NavigationTilePlacement& placement : ring)
        oneByOne.AddTile(placement.tileX, placement.tileZ);

    EXPECT_EQ(surface.TileCount(), 8u);
    std::vector<Vector3> atOnce;
    std::vector<Vector3> single;
    ASSERT_TRUE(surface.FindPath({5.0f, 0.0f, 15.0f}, {25.0f, 0.0f, 15.0f}, atOnce));
    ASSERT_TRUE(oneByOne.FindPath({5.0f, 0.0f, 15.0f}, {25.0f, 0.0f, 15.0f}, single));
    // Compared exactly. The way round is equally long on either side of the hole, so both surfaces
    // must also settle on the same side.
    EXPECT_EQ(atOnce, single);
}

// Both ends lie on tiles, yet the answer is false and the corners stay empty. An agent sent across
// such a gap gets a partial path instead, so the two interfaces differ here.
TEST_F(SurfaceField, NoPathBetweenTilesThatDoNotTouch) {
    ASSERT_TRUE(surface.AddTile(0, 0));
    ASSERT_TRUE(surface.AddTile(2, 0));
    std::vector<Vector3> corners;
    EXPECT_FALSE(surface.FindPath({5.0f, 0.0f, 5.0f}, {25.0f, 0.0f, 5.0f}, corners));
    EXPECT_TRUE(corners.empty());
}

TEST_F(SurfaceField, RemovingTheOnlyLinkCutsThePath) {
    AddField(3, 1);
    std::vector<Vector3> corners;
    // Shows that the link existed before the tile goes; without it the failure below would prove
    // nothing.
    ASSERT_TRUE(surface.FindPath({5.0f, 0.0f, 5.0f}, {25.0f, 0.0f, 5.0f}, corners));
    ASSERT_TRUE(surface.RemoveTile(1, 0));
    EXPECT_FALSE(surface.FindPath({5.0f, 0.0f, 5.0f}, {25.0f, 0.0f, 5.0f}, corners));
    EXPECT_FALSE(surface.RemoveTile(1, 0)) << "already gone";
}

TEST_F(SurfaceField, PathGoesAroundABlockedArea) {
    // A wall across the middle of one tile, open only at its north end.
    NavigationTile walled;
    // The wall spans x from 4 to 6 and z from 0 to 7, leaving the strip beyond z = 7 open.
    walled.blockedAreas.push_back({4.0f, 0.0f, 6.0f, 7.0f});
    ASSERT_TRUE(surface.AddTile(0, 0, walled));
    std::vector<Vector3> corners;
    ASSERT_TRUE(surface.FindPath({2.0f, 0.0f, 2.0f}, {8.0f, 0.0f, 2.0f}, corners));
    // Up from z = 2 to z = 7, across the 2-unit wall and down again is 12 units at the least,
    // twice the straight distance of 6.
    EXPECT_GT(PathLength(corners), 2.0f * (7.0f - 2.0f) + 2.0f);
    Vector3 nearest;
    EXPECT_FALSE(surface.FindNearestPoint({5.0f, 0.0f, 3.0f}, 0.5f, nearest)) << "the wall is not walkable";
}

// Heights of 0, 0.3 and 3 lie on either side of the climb limit. Both targets are given at their
// tile's own height, so the cliff query fails for want of a join and not because the point is off
// the surface.
TEST_F(SurfaceField, TilesJoinOnlyWithinTheClimbHeight) {
    NavigationTile low;
    NavigationTile step;
    step.height = 0.3f;
    NavigationTile cliff;
    cliff.height = 3.0f;
    ASSERT_TRUE(surface.AddTile(0, 0, low));
    ASSERT_TRUE(surface.AddTile(1, 0, step));
    ASSERT_TRUE(surface.AddTile(0, 1, cliff));
    std::vector<Vector3> corners;
    ASSERT_TRUE(surface.FindPath({5.0f, 0.0f, 5.0f}, {15.0f, 0.3f, 5.0f}, corners));
    EXPECT_NEAR(corners.back().y, 0.3f, 0.15f);
    EXPECT_FALSE(surface.FindPath({5.0f, 0.0f, 5.0f}, {5.0f, 3.0f, 15.0f}, corners));
}

TEST_F(SurfaceField, NegativeTileCoordinatesWork) {
    ASSERT_TRUE(surface.AddTile(-1, -1));
    ASSERT_TRUE(surface.AddTile(0, -1));
    // The index must round down: -0.5 / 10 is -0.05, which belongs to tile -1, whereas cutting off
    // the fraction would give 0.
    EXPECT_EQ(surface.TileAt({-0.5f, 0.0f, -3.0f}), std::make_pair(-1, -1));
    std::vector<Vector3> corners;
    ASSERT_TRUE(surface.FindPath({-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, -5.0f}, corners));
    EXPECT_NEAR(PathLength(corners), 10.0f, 0.1f);
}

// A grid whose tile (0, 0) starts at (3, -7): it covers 3 ≤ x < 13 and -7 ≤ z < 3.
class ShiftedGrid : public ::testing::Test {
protected:
    // Static, because it runs while the surface member is being initialised and needs nothing from
    // the fixture.
    static NavigationSurfaceSettings Shifted() {
        NavigationSurfaceSettings settings;
        settings.origin = {3.0f, 0.0f, -7.0f};
        return settings;
    }

    NavigationSurface surface{Shifted()};
};

// Each point lies 0.1 from an edge. For x = 2.9, (2.9 - 3) / 10 is just below 0 and gives -1; for
// z = 3.1, (3.1 + 7) / 10 is just above 1 and gives 1.
TEST_F(ShiftedGrid, TileAtCountsFromTheOrigin) {
    EXPECT_EQ(surface.TileAt({3.1f, 0.0f, -6.9f}), std::make_pair(0, 0));
    EXPECT_EQ(surface.TileAt({12.9f, 0.0f, 2.9f}), std::make_pair(0, 0));
    EXPECT_EQ(surface.TileAt({2.9f, 0.0f, 3.1f}), std::make_pair(-1, 1));
    EXPECT_EQ(surface.TileAt({13.1f, 0.0f, -7.1f}), std::make_pair(1, -1));
}

TEST_F(ShiftedGrid, TileZeroLiesWithinItsShiftedBounds) {
    ASSERT_TRUE(surface.AddTile(0, 0));
    Vector3 nearest;
    // The centre is the origin plus half a tile, (3 + 5, -7 + 5). The tiny radius fails if the
    // tile is built at the unshifted place with its centre at (5, 5).
    ASSERT_TRUE(surface.FindNearestPoint({8.0f, 0.0f, -2.0f}, 0.1f, nearest)) << "the tile's centre";
    EXPECT_NEAR(nearest.x, 8.0f, 0.05f);
    EXPECT_NEAR(nearest.z, -2.0f, 0.05f);
    ASSERT_TRUE(surface.FindNearestPoint({1.0f, 0.0f, -2.0f}, 3.0f, nearest)) << "from the west";
    EXPECT_NEAR(nearest.x, 3.0f + kClearance, 0.05f);
    ASSERT_TRUE(surface.FindNearestPoint({8.0f, 0.0f, 5.0f}, 3.0f, nearest)) << "from the north";
    EXPECT_NEAR(nearest.z, 3.0f - kClearance, 0.05f);
    // Just past the edges, with no neighbour there: off the surface.
    for (const Vector3 outside : {Vector3{13.2f, 0.0f, -2.0f}, Vector3{2.8f, 0.0f, -2.0f},
                                  Vector3{8.0f, 0.0f, 3.2f}, Vector3{8.0f, 0.0f, -7.2f}}) {
        // These points are 0.2 outside the tile and so 0.6 from ground that keeps the clearance,
        // twice the radius of 0.3.
        EXPECT_FALSE(surface.FindNearestPoint(outside, 0.3f, nearest)) << outside.x << ", " << outside.z;
    }
}

TEST_F(ShiftedGrid, NeighboursJoinAlongTheShiftedEdge) {
    ASSERT_TRUE(surface.AddTile(0, 0));
    ASSERT_TRUE(surface.AddTile(1, 0));
    std::vector<Vector3> corners;
    ASSERT_TRUE(surface.FindPath({8.0f, 0.0f, -2.0f}, {18.0f, 0.0f, -2.0f}, corners));
    EXPECT_EQ(corners.size(), 2u) << "straight across the shared edge at x = 13";
    EXPECT_NEAR(PathLength(corners), 10.0f, 0.1f);
}

TEST_F(SurfaceField, ClearEmptiesTheSurface) {
    AddField(2, 2);
    surface.Clear();
    EXPECT_EQ(surface.TileCount(), 0u);
    Vector3 nearest;
    // The point was the centre of tile (0, 0), so an answer here would mean that walkable data
    // outlived the tile count.
    EXPECT_FALSE(surface.FindNearestPoint({5.0f, 0.0f, 5.0f}, 1.0f, nearest));
}

}  // namespace
}  // namespace engine::navigation
