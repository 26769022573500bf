/*
 * Checks how anchors, pivot, size and offset become screen pixels, how children nest, how the
 * canvas scale is derived and how screen points map back into a rectangle. Each test builds a
 * fresh UiTestScene, changes the canvas or transforms, and reads the results at once, without
 * stepping a frame. Layout inputs are in canvas units and screen rectangles in pixels with y
 * growing upwards, so the scale factor must be applied before comparing the two.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "UiTestScene.h"
#include "engine/math/Quaternion.h"

namespace engine::ui {
namespace {

// Size on each axis is (anchorMax - anchorMin) * parent size + sizeDelta, so a negative sizeDelta
// leaves a margin between spread anchors. The pivot fraction of that size lands at the same
// fraction between the anchors, moved by anchoredPosition.
struct CornerCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vector2 expectedMin, expectedMax;  // screen pixels
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CornerCase.
void PrintTo(const CornerCase& c, std::ostream* out) {
    *out << c.name;
}

// 800 × 600 screen, reference 400 × 300 matched on width: two pixels per canvas unit.
class RectCorners : public ::testing::TestWithParam<CornerCase> {};

TEST_P(RectCorners, AnchorsPivotAndSizeGiveKnownScreenCorners) {
    const CornerCase& c = GetParam();
    UiTestScene scene;
    scene.canvas->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scene.canvas->SetReferenceResolution({400.0f, 300.0f});
    SceneObject& object = CreateUiObject(scene.world(), "element", &scene.root());
    auto& rect = *object.GetComponent<RectTransform>();
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetSizeDelta(c.sizeDelta);
    rect.SetAnchoredPosition(c.anchoredPosition);

    auto corners = rect.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, c.expectedMin.x, 1e-3f);
    EXPECT_NEAR(corners[0].y, c.expectedMin.y, 1e-3f);
    EXPECT_NEAR(corners[2].x, c.expectedMax.x, 1e-3f);
    EXPECT_NEAR(corners[2].y, c.expectedMax.y, 1e-3f);
    // Counter-clockwise: bottom right, then top left.
    EXPECT_NEAR(corners[1].x, c.expectedMax.x, 1e-3f);
    EXPECT_NEAR(corners[3].y, c.expectedMax.y, 1e-3f);
}

// In offCentrePivot the offset moves the pivot from the canvas centre to (210, 150). A quarter of
// the width 40 lies left of it and the whole height 20 below, giving x 200 to 240 and y 130 to
// 150, doubled in pixels. The names become test name suffixes, so they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectCorners,
    ::testing::Values(
        CornerCase{
            "centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {300, 250}, {500, 350}},
        CornerCase{
            "stretchedWithMargin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {20, 20}, {780, 580}},
        CornerCase{"topRightCorner", {1, 1}, {1, 1}, {1, 1}, {50, 30}, {-10, -10}, {680, 520}, {780, 580}},
        CornerCase{"bottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 5}, {0, 10}, {800, 90}},
        CornerCase{"offCentrePivot",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.25f, 1},
                   {40, 20},
                   {10, 0},
                   {400, 260},
                   {480, 300}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransform, ChildrenInheritTheirParentsRectangle) {
    UiTestScene scene;
    scene.canvas->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scene.canvas->SetReferenceResolution({400.0f, 300.0f});
    SceneObject& parent = CreateUiObject(scene.world(), "parent", &scene.root());
    auto& parentRect = *parent.GetComponent<RectTransform>();
    parentRect.SetPivot({0.0f, 0.0f});
    parentRect.SetSizeDelta({200.0f, 100.0f});  // bottom left at the canvas centre (200, 150)
    SceneObject& child = CreateUiObject(scene.world(), "child", &parent);
    auto& childRect = *child.GetComponent<RectTransform>();
    // The parent covers (200, 150) to (400, 250) in canvas units; its upper right quarter starts
    // at (300, 200), which is pixel (600, 400).
    childRect.SetAnchors({0.5f, 0.5f}, {1.0f, 1.0f});
    childRect.SetSizeDelta({});

    Rect screen = childRect.GetScreenRect();
    EXPECT_FLOAT_EQ(screen.x, 600.0f);
    EXPECT_FLOAT_EQ(screen.y, 400.0f);
    EXPECT_FLOAT_EQ(screen.XMax(), 800.0f);
    EXPECT_FLOAT_EQ(screen.YMax(), 500.0f);
    EXPECT_FLOAT_EQ(childRect.GetSize().x, 100.0f);  // canvas units
}

struct ScaleCase {
    Vector2 reference;
    float match;
    float expected;
};

TEST(Canvas, ReferenceResolutionScalesWithTheScreen) {
    UiTestScene scene;  // 800 × 600
    scene.canvas->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    // The ratios are 800 / 1600 = 0.5 for width and 600 / 300 = 2 for height. Match 0.5 gives
    // their geometric mean 1, where a plain average would give 1.25. In the last case both ratios
    // are 2, so the match value makes no difference.
    for (const ScaleCase& c : {ScaleCase{{1600, 300}, 0.0f, 0.5f}, ScaleCase{{1600, 300}, 1.0f, 2.0f},
                               ScaleCase{{1600, 300}, 0.5f, 1.0f}, ScaleCase{{400, 300}, 0.3f, 2.0f}}) {
        scene.canvas->SetReferenceResolution(c.reference);
        scene.canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scene.canvas->ScaleFactor(), c.expected, 1e-5f) << c.reference.x << " match " << c.match;
    }
    scene.canvas->SetReferenceResolution({400, 300});
    auto& rect = *scene.root().GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(rect.GetSize().x, 400.0f);
    EXPECT_FLOAT_EQ(rect.GetScreenRect().XMax(), 800.0f);

    // Both ratios become 4, so the 0.3 match left over from the loop has no effect here.
    scene.ui.SetScreenSize(1600.0f, 1200.0f);
    EXPECT_FLOAT_EQ(scene.canvas->ScaleFactor(), 4.0f);
    EXPECT_FLOAT_EQ(rect.GetScreenRect().YMax(), 1200.0f);
}

TEST(RectTransform, ScreenAndLocalPointsRoundTripThroughScaleAndRotation) {
    UiTestScene scene;
    SceneObject& object = scene.Element("turned", {100, 100, 200, 20});
    object.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    object.GetTransform().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    auto& rect = *object.GetComponent<RectTransform>();

    // The pivot (bottom left) stays put; local +x now points up the screen, doubled.
    Vector2 onScreen = rect.LocalPointToScreenPoint({10.0f, 5.0f});
    // Scale applies before rotation: (10, 5) becomes (20, 10), the quarter turn makes it (-10,
    // 20), and the pivot at (100, 100) is added.
    EXPECT_NEAR(onScreen.x, 90.0f, 1e-3f);
    EXPECT_NEAR(onScreen.y, 120.0f, 1e-3f);
    auto back = rect.ScreenPointToLocalPoint(onScreen);
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(back->x, 10.0f, 1e-3f);
    EXPECT_NEAR(back->y, 5.0f, 1e-3f);

    // Inside the unturned rectangle but not the turned one, and the other way round.
    EXPECT_FALSE(rect.ContainsScreenPoint({250.0f, 110.0f}));
    EXPECT_TRUE(rect.ContainsScreenPoint({80.0f, 400.0f}));
}

TEST(RectTransform, ScaledToNothingContainsNoPoint) {
    UiTestScene scene;
    SceneObject& object = scene.Element("popup", {100, 100, 200, 200});
    auto& rect = *object.GetComponent<RectTransform>();
    // The bottom left corner counts as inside. It is also the pivot, onto which the rectangle
    // collapses at zero scale, so the later checks test the missing inverse at the very point that
    // remains.
    EXPECT_TRUE(rect.ContainsScreenPoint({100.0f, 100.0f}));
    object.GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    EXPECT_FALSE(rect.ScreenPointToLocalPoint({100.0f, 100.0f}).has_value());
    EXPECT_FALSE(rect.ContainsScreenPoint({100.0f, 100.0f}));
}

TEST(RectTransform, InsetFromParentEdgesAnchorsToThatEdge) {
    UiTestScene scene;
    SceneObject& parent = scene.Element("parent", {0, 0, 300, 200});
    SceneObject& child = CreateUiObject(scene.world(), "child", &parent);
    auto& rect = *child.GetComponent<RectTransform>();
    rect.SetPivot({0.5f, 0.5f});
    rect.SetInsetAndSizeFromParentEdge(RectEdge::Right, 10.0f, 50.0f);
    // Each call must leave the other axis alone: the right edge is 300 - 10 with width 50, the top
    // edge 200 - 20 with height 30.
    rect.SetInsetAndSizeFromParentEdge(RectEdge::Top, 20.0f, 30.0f);
    Rect screen = rect.GetScreenRect();
    EXPECT_FLOAT_EQ(screen.XMax(), 290.0f);
    EXPECT_FLOAT_EQ(screen.x, 240.0f);
    EXPECT_FLOAT_EQ(screen.YMax(), 180.0f);
    EXPECT_FLOAT_EQ(screen.y, 150.0f);

    // Stays on the edge when the parent grows.
    parent.GetComponent<RectTransform>()->SetSizeDelta({400.0f, 300.0f});
    EXPECT_FLOAT_EQ(rect.GetScreenRect().XMax(), 390.0f);
    EXPECT_FLOAT_EQ(rect.GetScreenRect().YMax(), 280.0f);
}

}  // namespace
}  // namespace engine::ui
