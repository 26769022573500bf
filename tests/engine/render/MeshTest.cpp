/*
 * Checks the generated meshes: triangle counts, bounds, normals, winding, and for solids that the
 * surface is closed. Shapes are listed in two tables, and each table feeds the tests common to all
 * shapes plus those for solids or for flat shapes. Disc sectors have tests of their own because
 * their rim depends on the end angle. The last test checks that the library hands out one shared
 * mesh for equal parameters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <tuple>

#include "RenderTestScene.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshLibrary.h"

namespace engine::render {
namespace {

// Holds a function rather than a mesh, so the shape is built inside the test and not while the
// tables are initialised.
struct ShapeCase {
    const char* name;
    std::function<Mesh()> make;
    size_t triangles;
    Vector3 size;  // of the bounds
};

void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}

// Positions welded to a grid so that faces with their own copies of a corner still share it.
using Key = std::tuple<long, long, long>;
// The grid is 0.0001 wide: 0.50001 and 0.49999 both round to 5000 and count as one corner. A tuple
// has an ordering, so it can be part of a map key.
Key Weld(const Vector3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// The winding alone decides the direction; the stored normals aren't used. Corners (0,0,0),
// (1,0,0), (0,0,1) give (0, 1, 0), facing up.
Vector3 FaceNormal(const Mesh& mesh, size_t triangle) {
    const Vector3& a = mesh.positions[mesh.indices[triangle * 3]];
    const Vector3& b = mesh.positions[mesh.indices[triangle * 3 + 1]];
    const Vector3& c = mesh.positions[mesh.indices[triangle * 3 + 2]];
    // Counter-clockwise on screen in this left-handed world.
    return Vector3::Cross(c - a, b - a).Normalized();
}

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, HasItsTrianglesAndBounds) {
    Mesh mesh = GetParam().make();
    EXPECT_EQ(mesh.TriangleCount(), GetParam().triangles);
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    for (uint32_t index : mesh.indices)
        ASSERT_LT(index, mesh.positions.size());
    ExpectNear(mesh.bounds.Size(), GetParam().size, 1e-4f);
    ASSERT_EQ(mesh.subMeshes.size(), 1u);
    // The single submesh has to cover all the indices.
    EXPECT_EQ(mesh.subMeshes[0].indexCount, mesh.indices.size());
}

TEST_P(ShapeTest, FacesAreFlatShadedAndWoundToFaceTheirNormal) {
    Mesh mesh = GetParam().make();
    for (const Vector3& normal : mesh.normals)
        EXPECT_NEAR(normal.Magnitude(), 1.0f, 1e-5f);
    for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
        Vector3 face = FaceNormal(mesh, t);
        // All three corner normals must lie within about 2.6 degrees of the face. Normals averaged
        // across neighbouring faces would fail, so faces meeting at an angle need their own
        // vertices.
        for (int corner = 0; corner < 3; ++corner)
            EXPECT_GT(Vector3::Dot(face, mesh.normals[mesh.indices[t * 3 + corner]]), 0.999f)
                << "triangle " << t;
    }
}

// Separate classes let each kind have tests of its own while inheriting the common parameter type.
class SolidShapeTest : public ShapeTest {};
class FlatShapeTest : public ShapeTest {};

TEST_P(SolidShapeTest, IsClosedAndFacesOutward) {
    Mesh mesh = GetParam().make();
    // Every edge of a closed, consistently wound surface is used once in each direction.
    std::map<std::pair<Key, Key>, int> directedEdges;
    for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
        for (int corner = 0; corner < 3; ++corner) {
            Key from = Weld(mesh.positions[mesh.indices[t * 3 + corner]]);
            Key to = Weld(mesh.positions[mesh.indices[t * 3 + (corner + 1) % 3]]);
            // Welded positions stand in for indices, because flat shading gives neighbouring faces
            // different vertices at the same corner.
            ++directedEdges[{from, to}];
        }
        const Vector3 centroid =
            (mesh.positions[mesh.indices[t * 3]] + mesh.positions[mesh.indices[t * 3 + 1]] +
             mesh.positions[mesh.indices[t * 3 + 2]]) /
            3.0f;
        // Outward means away from the middle of the bounds. That holds for each face of these
        // convex solids, but would not for a shape with hollows.
        EXPECT_GT(Vector3::Dot(FaceNormal(mesh, t), centroid - mesh.bounds.Center()), 0.0f)
            << "triangle " << t;
    }
    // A hole leaves an edge without its reverse; a flipped triangle uses an edge twice in the same
    // direction.
    for (const auto& [edge, count] : directedEdges) {
        EXPECT_EQ(count, 1);
        auto reverse = directedEdges.find({edge.second, edge.first});
        EXPECT_TRUE(reverse != directedEdges.end() && reverse->second == 1) << "an open or flipped edge";
    }
}

TEST_P(FlatShapeTest, FacesUpInTheGroundPlane) {
    Mesh mesh = GetParam().make();
    for (size_t t = 0; t < mesh.TriangleCount(); ++t)
        EXPECT_GT(FaceNormal(mesh, t).y, 0.999f);
    for (const Vector3& p : mesh.positions)
        EXPECT_EQ(p.y, 0.0f);
}

// The counts follow from the segments. The sphere has 12 around and 8 rings: 6 middle rings of 24
// triangles plus 12 at each pole make 168. The second capsule is as high as it is wide, so it
// lacks the 16 triangles of the straight middle part: 80 instead of 96.
const ShapeCase kSolids[] = {
    {"Box",
     [] {
         return MeshFactory::Box({2, 1, 3});
     },
     12,
     {2, 1, 3}},
    {"Cylinder", [] { return MeshFactory::Cylinder(0.5f, 2.0f, 12); }, 48, {1, 2, 1}},
    {"Cone", [] { return MeshFactory::Cone(1.0f, 3.0f, 8); }, 16, {2, 3, 2}},
    {"Sphere", [] { return MeshFactory::Sphere(1.0f, 12, 8); }, 168, {2, 2, 2}},
    {"Capsule", [] { return MeshFactory::Capsule(0.5f, 3.0f, 8, 3); }, 96, {1, 3, 1}},
    {"RoundCapsule", [] { return MeshFactory::Capsule(0.5f, 1.0f, 8, 3); }, 80, {1, 1, 1}},
};
// A disc takes one triangle per segment and a ring two.
const ShapeCase kFlatShapes[] = {
    {"Disc", [] { return MeshFactory::Disc(1.0f, 16); }, 16, {2, 0, 2}},
    {"Ring", [] { return MeshFactory::Ring(0.8f, 1.0f, 16); }, 32, {2, 0, 2}},
    {"Plane", [] { return MeshFactory::Plane(4.0f, 2.0f); }, 2, {4, 0, 2}},
};
std::string ShapeName(const ::testing::TestParamInfo<ShapeCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Solids, ShapeTest, ::testing::ValuesIn(kSolids), ShapeName);
INSTANTIATE_TEST_SUITE_P(Flat, ShapeTest, ::testing::ValuesIn(kFlatShapes), ShapeName);
INSTANTIATE_TEST_SUITE_P(Solids, SolidShapeTest, ::testing::ValuesIn(kSolids), ShapeName);
INSTANTIATE_TEST_SUITE_P(Flat, FlatShapeTest, ::testing::ValuesIn(kFlatShapes), ShapeName);

// Angle of a ground-plane point, from +z clockwise seen from above (towards +x), in degrees.
float AngleFromTop(const Vector3& p) {
    // Passing x first makes the angle start at +z and grow towards +x: (1, 0, 0) gives 90, and
    // (-1, 0, 0) gives -90, which becomes 270.
    float degrees = std::atan2(p.x, p.z) * 180.0f / std::numbers::pi_v<float>;
    // The small slack keeps a top point with a rounding error just below zero from jumping to 360.
    return degrees < -1e-3f ? degrees + 360.0f : degrees;
}

// With 48 segments to a full turn each spans at most 7.5 degrees, rounded up: 90 needs 12, 100
// needs 13.3 and so 14, and 1 still needs one.
struct SectorCase {
    float endDegrees;
    int expectedSegments;
};

void PrintTo(const SectorCase& c, std::ostream* out) {
    *out << "to " << c.endDegrees << " degrees";
}

class DiscSectorTest : public ::testing::TestWithParam<SectorCase> {};

TEST_P(DiscSectorTest, RimSpansFromTheTopClockwiseToTheEndAngle) {
    const SectorCase& c = GetParam();
    Mesh mesh = MeshFactory::DiscSector(2.0f, 0.0f, c.endDegrees, 48);
    EXPECT_EQ(mesh.TriangleCount(), static_cast<size_t>(c.expectedSegments));
    // An open rim has one more vertex than segments, and the centre adds another.
    ASSERT_EQ(mesh.positions.size(), static_cast<size_t>(c.expectedSegments) + 2) << "centre + rim";
    ExpectNear(mesh.positions[0], Vector3::Zero());
    ExpectNear(mesh.positions[1], {0, 0, 2}, 1e-4f);
    // Below zero so that the first rim vertex, at angle 0, passes the strict comparison.
    float previous = -1.0f;
    for (size_t i = 1; i < mesh.positions.size(); ++i) {
        EXPECT_NEAR(mesh.positions[i].Magnitude(), 2.0f, 1e-4f);
        float angle = AngleFromTop(mesh.positions[i]);
        // The last vertex of a full circle lies on the first and would measure 0, which would look
        // like running backwards.
        if (c.endDegrees >= 360.0f && i + 1 == mesh.positions.size())
            angle = 360.0f;  // the full circle closes back on the top
        EXPECT_GT(angle, previous) << "rim vertices run clockwise";
        EXPECT_LE(angle, c.endDegrees + 1e-3f);
        previous = angle;
    }
    // The rim has to end on the angle asked for, even when it is no multiple of 7.5.
    EXPECT_NEAR(previous, c.endDegrees, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(EndAngles, DiscSectorTest,
                         ::testing::Values(SectorCase{90.0f, 12}, SectorCase{100.0f, 14},
                                           SectorCase{270.0f, 36}, SectorCase{360.0f, 48},
                                           SectorCase{1.0f, 1}));

TEST(DiscSectorEdgeTest, NothingToDrawAtZeroAndAFullDiscPastAFullTurn) {
    EXPECT_TRUE(MeshFactory::DiscSector(1.0f, 0.0f, 0.0f).indices.empty());
    EXPECT_TRUE(MeshFactory::DiscSector(1.0f, 0.0f, -30.0f).indices.empty());
    // 500 degrees is cut to one full turn, so the rim doesn't overlap itself.
    EXPECT_EQ(MeshFactory::DiscSector(1.0f, 0.0f, 500.0f, 24).TriangleCount(), 24u);
}

TEST(MeshLibraryTest, SameParametersShareOneMesh) {
    // A library of its own, so meshes cached by other tests play no part. The comparisons are of
    // pointers, not of contents.
    MeshLibrary library;
    EXPECT_EQ(library.Box({1, 2, 3}), library.Box({1, 2, 3}));
    EXPECT_NE(library.Box({1, 2, 3}), library.Box({1, 2, 4}));
    // 45.1 and 45.2 both round to 45.0, while 45.5 is the next step and gets its own mesh.
    EXPECT_EQ(library.DiscSector(1.0f, 45.1f), library.DiscSector(1.0f, 45.2f)) << "kept to half a degree";
    EXPECT_NE(library.DiscSector(1.0f, 45.0f), library.DiscSector(1.0f, 45.5f));
    // A name stands for the shape with its default parameters, and so shares that mesh.
    EXPECT_EQ(library.ByName("cylinder"), library.Cylinder());
    EXPECT_EQ(library.ByName("teapot"), nullptr);
    EXPECT_EQ(library.ByName("box")->TriangleCount(), 12u);
}

}  // namespace
}  // namespace engine::render
