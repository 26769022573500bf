/*
 * Checks the 4×4 matrix: placing points, the order of products, perspective and inverses.
 * Placements are compared with the same result worked out from quaternion and vector arithmetic,
 * so an error in the matrix code can't cancel itself out. Points are columns on the right, so in a
 * product the right factor acts first.
 */
#include "engine/render/Matrix4x4.h"

#include <gtest/gtest.h>

#include "RenderTestScene.h"

namespace engine::render {
namespace {

// Compares with a tolerance because a matrix times its inverse is rarely exact in floats.
void ExpectIdentity(const Matrix4x4& m, float tolerance) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(m(row, column), row == column ? 1.0f : 0.0f, tolerance) << row << "," << column;
}

struct Placement {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

void PrintTo(const Placement& c, std::ostream* out) {
    const char* labels[] = {"at", " turned", " scaled"};
    const Vector3* parts[] = {&c.position, &c.euler, &c.scale};
    for (int i = 0; i < 3; ++i)
        *out << labels[i] << " (" << parts[i]->x << ", " << parts[i]->y << ", " << parts[i]->z << ")";
}

class MatrixPlacementTest : public ::testing::TestWithParam<Placement> {};

TEST_P(MatrixPlacementTest, TrsPlacesPointsLikeRotationThenScaleThenOffset) {
    const Placement& p = GetParam();
    Quaternion rotation = Quaternion::Euler(p.euler);
    Matrix4x4 trs = Matrix4x4::TRS(p.position, rotation, p.scale);
    for (const Vector3& point : {Vector3{1, 0, 0}, Vector3{0, 2, -1}, Vector3{-3, 0.5f, 4}}) {
        // Scale comes first, then the turn, then the offset. With offset (3, -2, 7) and a quarter
        // turn about y, (1, 0, 0) goes to (3, -2, 6).
        Vector3 expected = p.position + rotation * Vector3::Scale(p.scale, point);
        ExpectNear(trs.MultiplyPoint3x4(point), expected);
        ExpectNear(trs.MultiplyPoint(point), expected);
        // A direction is scaled and turned but not moved, so the offset is absent here.
        ExpectNear(trs.MultiplyVector(point), rotation * Vector3::Scale(p.scale, point));
    }
    ExpectIdentity(trs * trs.Inverse(), 1e-4f);
    ExpectIdentity(trs.Inverse() * trs, 1e-4f);
}

// The last case has unequal scales and turns on every axis, so it tells scaling before the turn
// from scaling after it.
INSTANTIATE_TEST_SUITE_P(Placements, MatrixPlacementTest,
                         ::testing::Values(Placement{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                                           Placement{{3, -2, 7}, {0, 90, 0}, {1, 1, 1}},
                                           Placement{{-1, 5, 2}, {55, 30, 0}, {2, 2, 2}},
                                           Placement{{10, 0, -4}, {-20, 140, 35}, {0.5f, 3, 1.5f}}));

TEST(MatrixTest, ProductAppliesTheRightFactorFirst) {
    Matrix4x4 moveThenTurn = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)) * Matrix4x4::Translate({1, 0, 0});
    // (1,0,0) moved to (2,0,0), then turned a quarter about y: +x goes to -z.
    ExpectNear(moveThenTurn.MultiplyPoint({1, 0, 0}), {0, 0, -2});
}

TEST(MatrixTest, PerspectiveMapsNearAndFarToTheDepthRangeEnds) {
    Matrix4x4 projection = Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.5f, 200.0f);
    // The view looks along +z, and depth runs from -1 at the near plane to 1 at the far one.
    EXPECT_NEAR(projection.MultiplyPoint({0, 0, 0.5f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(projection.MultiplyPoint({0, 0, 200.0f}).z, 1.0f, 1e-4f);
    // The top edge of a 60° view at distance d is d·tan 30°.
    float top = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(projection.MultiplyPoint({0, top, 10.0f}).y, 1.0f, 1e-4f);
    // The angle is the vertical one; the half width is the half height, about 5.77 at distance 10,
    // times the aspect ratio.
    EXPECT_NEAR(projection.MultiplyPoint({top * 16.0f / 9.0f, 0, 10.0f}).x, 1.0f, 1e-4f);
    ExpectIdentity(projection * projection.Inverse(), 1e-4f);
}

TEST(MatrixTest, SingularMatrixInvertsToIdentity) {
    Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    // Flattening y loses information, so there is no inverse; Inverse() gives the identity instead
    // of dividing by zero.
    EXPECT_EQ(flat.Determinant(), 0.0f);
    EXPECT_EQ(flat.Inverse(), Matrix4x4::Identity());
}

}  // namespace
}  // namespace engine::render
