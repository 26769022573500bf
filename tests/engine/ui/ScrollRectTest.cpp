/*
 * Drives a scroll view by normalised position, drag, wheel and inertia, and checks where its
 * content ends up. Pointer input goes in as screen pixels through the scene, the scroll view turns
 * it into canvas units, and the tests read back both the content's anchored position and the
 * normalised position. Drags and wheel turns take effect without a frame step; the glide after a
 * release needs the engine to be stepped.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {
namespace {

// A 200 × 200 viewport (canvas units, two screen pixels each) over 600 × 1000 content that starts with
// its top-left corner at the viewport's top left.
class ScrollFixture : public ::testing::Test {
protected:
    ScrollFixture() {
        scene.canvas->SetConstantScaleFactor(2.0f);
        SceneObject& view = scene.ImageElement("scrollView", {100, 100, 200, 200}).GetObject();
        view.AddComponent<RectMask>();
        scroll = &view.AddComponent<ScrollRect>();
        SceneObject& contentObject = CreateUiObject(scene.world(), "content", &view);
        content = contentObject.GetComponent<RectTransform>();
        // With anchor and pivot both at the top left, the anchored position is the offset between
        // the two top left corners. Scrolling right makes x negative and scrolling down makes y
        // positive, over a range of 600 - 200 = 400 by 1000 - 200 = 800.
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({600, 1000});
        scroll->SetContent(content);
    }

    // Screen pixels inside the viewport.
    static constexpr Vector2 kInside{400.0f, 400.0f};

    UiTestScene scene;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollFixture, NormalisedPositionsPlaceTheContent) {
    EXPECT_FLOAT_EQ(scroll->GetHorizontalNormalizedPosition(), 0.0f) << "left edges meet";
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1.0f) << "top edges meet";

    struct Case {
        Vector2 normalized;
        Vector2 anchoredPosition;
    };
    // Expected x is -400 * normalised x and y is 800 * (1 - normalised y), since vertical 1 means
    // the top. For (0.25, 0.75) that gives -100 and 200.
    for (const Case& c : {Case{{0, 0}, {0, 800}}, Case{{0.5f, 0.5f}, {-200, 400}}, Case{{1, 1}, {-400, 0}},
                          Case{{0.25f, 0.75f}, {-100, 200}}}) {
        scroll->SetNormalizedPosition(c.normalized);
        EXPECT_NEAR(content->GetAnchoredPosition().x, c.anchoredPosition.x, 1e-3f) << c.normalized.x;
        EXPECT_NEAR(content->GetAnchoredPosition().y, c.anchoredPosition.y, 1e-3f) << c.normalized.y;
        EXPECT_NEAR(scroll->GetHorizontalNormalizedPosition(), c.normalized.x, 1e-5f);
        EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), c.normalized.y, 1e-5f);
    }
    // At normalised 0 the content's bottom sits on the viewport's bottom, in screen pixels too.
    scroll->SetVerticalNormalizedPosition(0.0f);
    // The viewport's bottom is at canvas y 100, which is pixel 200 at scale 2.
    EXPECT_NEAR(content->GetScreenRect().y, 200.0f, 1e-3f);
}

TEST_F(ScrollFixture, NormalisedPositionsAreClamped) {
    scroll->SetNormalizedPosition({1.5f, -0.5f});
    EXPECT_FLOAT_EQ(scroll->GetHorizontalNormalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0.0f);
    EXPECT_NEAR(content->GetAnchoredPosition().x, -400.0f, 1e-3f);
}

TEST_F(ScrollFixture, DraggingMovesTheContentWithThePointerAndStopsAtTheEdges) {
    scene.Press(kInside);
    scene.Hold(kInside + Vector2{-100, 100});  // 50 canvas units left and up
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_NEAR(content->GetAnchoredPosition().x, -50.0f, 1e-3f);
    EXPECT_NEAR(content->GetAnchoredPosition().y, 50.0f, 1e-3f);
    // The content has moved 50 of its 800 units away from the top: 1 - 50 / 800 = 0.9375.
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.9375f, 1e-5f);

    // The pointer is now far outside the viewport, yet the drag goes on until release. Moving 2500
    // units right and up is cut to x 0 and y 800, so both normalised values are 0.
    scene.Hold(kInside + Vector2{5000, 5000});
    EXPECT_FLOAT_EQ(scroll->GetHorizontalNormalizedPosition(), 0.0f) << "no gap left of the content";
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0.0f);
    scene.Release(kInside + Vector2{5000, 5000});
    EXPECT_FALSE(scroll->IsDragging());

    scroll->SetHorizontal(false);
    scroll->SetNormalizedPosition({0.5f, 0.5f});
    // Starting mid-range leaves room to move on both axes, so an unchanged x can only come from
    // the switch and not from an edge.
    Vector2 before = content->GetAnchoredPosition();
    scene.Press(kInside);
    scene.Hold(kInside + Vector2{-100, 100});
    scene.Release(kInside + Vector2{-100, 100});
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().x, before.x) << "horizontal scrolling is off";
    EXPECT_NEAR(content->GetAnchoredPosition().y, before.y + 50.0f, 1e-3f);
}

TEST_F(ScrollFixture, ContentSmallerThanTheViewportStaysPut) {
    content->SetSizeDelta({100, 100});
    Vector2 before = content->GetAnchoredPosition();
    // Content of 100 in a viewport of 200 leaves no range to scroll, so neither a normalised
    // position nor a drag may shift it.
    scroll->SetNormalizedPosition({0.5f, 0.5f});
    scene.Press(kInside);
    scene.Hold(kInside + Vector2{60, -60});
    scene.Release(kInside + Vector2{60, -60});
    EXPECT_EQ(content->GetAnchoredPosition(), before);
}

TEST_F(ScrollFixture, TheWheelScrollsTowardsWhatLiesAbove) {
    // Start at the bottom, because at the top an upward turn would have nowhere to go. One step
    // moves the content 30 canvas units out of the range of 800, whatever the canvas scale.
    scroll->SetVerticalNormalizedPosition(0.0f);
    scene.ui.Events().ProcessPointer({kInside, false, false, false, false, {0, 1}});
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 30.0f / 800.0f, 1e-5f);
}

TEST_F(ScrollFixture, ARapidDragGlidesOnAndComesToRestInsideTheEdges) {
    auto frame = [&] { scene.engine.Step(1.0f / 60.0f); };
    scene.Press(kInside);
    frame();
    for (int i = 1; i <= 4; ++i) {
        // Each frame moves 20 pixels, or 10 canvas units, which is 600 units a second at 60 frames
        // a second. The release below repeats the last position, so it adds no movement of its
        // own.
        scene.Hold(kInside + Vector2{0, 20.0f * i});
        frame();
    }
    scene.Release(kInside + Vector2{0, 80});
    float released = content->GetAnchoredPosition().y;
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_GT(content->GetAnchoredPosition().y, released + 1.0f) << "keeps moving the way it was thrown";
    for (int i = 0; i < 600; ++i)
        frame();
    // Ten seconds have passed. The comparison is exact, so a velocity that only decays towards
    // zero is not enough; it has to be set to zero at some point.
    EXPECT_EQ(scroll->GetVelocity(), Vector2{});
    EXPECT_GE(scroll->GetVerticalNormalizedPosition(), 0.0f);
    EXPECT_LE(scroll->GetVerticalNormalizedPosition(), 1.0f);
}

}  // namespace
}  // namespace engine::ui
