/*
 * Checks the geometry and texture coordinates an image adds to the overlay draw list. Each test
 * sets up one image in a scene, builds the draw list and examines the vertices, mostly through
 * their bounding box in screen pixels. Partial fills, the part of the sprite they show and
 * aspect-preserving placement are covered.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

#include "UiTestScene.h"

namespace engine::ui {
namespace {

// Starts inside out, so the first vertex sets both corners; with no vertices min stays above max.
struct Extents {
    Vector2 min{1e9f, 1e9f};
    Vector2 max{-1e9f, -1e9f};
};

// Takes in the whole draw list, so the image under test must be the only thing drawn.
Extents ExtentsOf(const std::vector<render::OverlayDrawList::Vertex>& vertices) {
    Extents e;
    for (const auto& v : vertices) {
        e.min = {std::min(e.min.x, v.position.x), std::min(e.min.y, v.position.y)};
        e.max = {std::max(e.max.x, v.position.x), std::max(e.max.y, v.position.y)};
    }
    return e;
}

// The fill is written as method, origin, clockwise and amount.
struct FillCase {
    const char* name;
    FillSettings fill;
    Extents expected;  // screen pixels of an image covering (100, 100)-(300, 200)
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures.
void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.name;
}

class ImageFillExtents : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillExtents, GeometryCoversTheFilledPart) {
    const FillCase& c = GetParam();
    UiTestScene scene;
    Image& image = scene.ImageElement("bar", {100, 100, 200, 100});
    image.SetType(ImageType::Filled);
    image.SetFill(c.fill);
    render::OverlayDrawList list;
    scene.ui.BuildDrawList(list);

    Extents e = ExtentsOf(list.Vertices());
    EXPECT_NEAR(e.min.x, c.expected.min.x, 1e-2f);
    EXPECT_NEAR(e.min.y, c.expected.min.y, 1e-2f);
    EXPECT_NEAR(e.max.x, c.expected.max.x, 1e-2f);
    EXPECT_NEAR(e.max.y, c.expected.max.y, 1e-2f);
}

using O = FillOrigin;
using M = FillMethod;
// A horizontal 0.25 of the 200 pixel width is 50, so from the left it covers 100 to 150 and from
// the right 250 to 300. Radial fills turn about the centre (200, 150): a clockwise quarter from
// the top covers the upper right quarter, one from the right the lower right. Radial angles are
// taken in the unit square and stretched afterwards, so 22.5 degrees reaches 100 + 200 · 0.7071 =
// 241.421 on the top edge. An amount of 1.7 acts as 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFillExtents,
    ::testing::Values(
        FillCase{"horizontalFromLeft", {M::Horizontal, O::Left, true, 0.25f}, {{100, 100}, {150, 200}}},
        FillCase{"horizontalFromRight", {M::Horizontal, O::Right, true, 0.25f}, {{250, 100}, {300, 200}}},
        FillCase{"verticalFromBottom", {M::Vertical, O::Bottom, true, 0.5f}, {{100, 100}, {300, 150}}},
        FillCase{"verticalFromTop", {M::Vertical, O::Top, true, 0.3f}, {{100, 170}, {300, 200}}},
        FillCase{
            "radialQuarterClockwiseFromTop", {M::Radial360, O::Top, true, 0.25f}, {{200, 150}, {300, 200}}},
        FillCase{"radialHalfClockwiseFromTop", {M::Radial360, O::Top, true, 0.5f}, {{200, 100}, {300, 200}}},
        FillCase{
            "radialQuarterAnticlockwise", {M::Radial360, O::Top, false, 0.25f}, {{100, 150}, {200, 200}}},
        FillCase{"radialQuarterFromRight", {M::Radial360, O::Right, true, 0.25f}, {{200, 100}, {300, 150}}},
        // 22.5 degrees from the top reaches the top edge at 0.5 + 0.5·tan(22.5°) of the width.
        FillCase{"radialSixteenth", {M::Radial360, O::Top, true, 0.0625f}, {{200, 150}, {241.421f, 200}}},
        FillCase{"radialFull", {M::Radial360, O::Top, true, 1.0f}, {{100, 100}, {300, 200}}},
        FillCase{"overfullIsFull", {M::Horizontal, O::Left, true, 1.7f}, {{100, 100}, {300, 200}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageFill, NothingFilledDrawsNothing) {
    UiTestScene scene;
    Image& image = scene.ImageElement("bar", {100, 100, 200, 100});
    image.SetType(ImageType::Filled);
    image.SetFillAmount(0.0f);
    render::OverlayDrawList list;
    scene.ui.BuildDrawList(list);
    // The list must hold nothing at all, not a rectangle of zero width.
    EXPECT_TRUE(list.Empty());
}

TEST(ImageFill, UvsFollowTheFilledPartOfTheSprite) {
    UiTestScene scene;
    Image& image = scene.ImageElement("bar", {100, 100, 200, 100});
    image.SetSprite({7, {0.5f, 0.0f, 0.5f, 0.5f}, {32, 32}});  // the atlas's top-right quarter
    image.SetType(ImageType::Filled);
    image.SetFill({M::Horizontal, O::Left, true, 0.25f});
    render::OverlayDrawList list;
    scene.ui.BuildDrawList(list);

    ASSERT_EQ(list.Vertices().size(), 4u);
    EXPECT_EQ(list.Batches().front().texture, 7u);
    // Each starts at the far end of the 0 to 1 range, so any vertex narrows it.
    float uMin = 1.0f, uMax = 0.0f;
    for (const auto& vertex : list.Vertices()) {
        uMin = std::min(uMin, vertex.uv.x);
        uMax = std::max(uMax, vertex.uv.x);
    }
    EXPECT_FLOAT_EQ(uMin, 0.5f);
    // The sprite is 0.5 wide in the atlas and a quarter of it shows: 0.5 + 0.25 · 0.5 = 0.625.
    EXPECT_FLOAT_EQ(uMax, 0.625f);
    // The bottom-left corner shows the sprite's bottom row, which is lower in the atlas (larger v).
    EXPECT_FLOAT_EQ(list.Vertices()[0].uv.y, 0.5f);
    EXPECT_FLOAT_EQ(list.Vertices()[3].uv.y, 0.0f);
}

TEST(Image, PreserveAspectFitsTheSpriteAroundThePivot) {
    UiTestScene scene;
    SceneObject& object = CreateUiObject(scene.world(), "portrait", &scene.root());  // centred at (400, 300)
    object.GetComponent<RectTransform>()->SetSizeDelta({200, 100});
    Image& image = object.AddComponent<Image>();
    image.SetSprite({render::kWhiteTexture, {0, 0, 1, 1}, {64, 64}});
    // A square sprite in a 200 by 100 rectangle is limited by the height and becomes 100 by 100,
    // centred on (400, 300) because the pivot is in the middle.
    image.SetPreserveAspect(true);
    render::OverlayDrawList list;
    scene.ui.BuildDrawList(list);
    Extents e = ExtentsOf(list.Vertices());
    EXPECT_FLOAT_EQ(e.min.x, 350.0f);
    EXPECT_FLOAT_EQ(e.max.x, 450.0f);
    EXPECT_FLOAT_EQ(e.min.y, 250.0f);
    EXPECT_FLOAT_EQ(e.max.y, 350.0f);

    // This changes the rectangle itself to the sprite's pixel size, whereas preserving the aspect
    // only changed what was drawn.
    image.SetNativeSize();
    EXPECT_EQ(object.GetComponent<RectTransform>()->GetSize(), (Vector2{64, 64}));
}

}  // namespace
}  // namespace engine::ui
