/*
 * Checks the draw list that the UI system builds from a scene: the order of quads, their final
 * alpha and the clip of each batch. Each test sets up canvases and elements, calls BuildDrawList
 * and inspects the vertices or batches, so nothing has to be rendered. Order is recognised by
 * giving images different colours.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {
namespace {

// The colour of the first vertex of each quad, in draw order.
std::vector<Color> QuadColors(const render::OverlayDrawList& list) {
    std::vector<Color> colors;
    // Each quad takes four consecutive vertices, so a step of four visits one per quad.
    for (size_t i = 0; i < list.Vertices().size(); i += 4)
        colors.push_back(list.Vertices()[i].color);
    return colors;
}

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

TEST(UiSystemDrawList, CanvasesBySortOrderThenHierarchyWithLastSiblingOnTop) {
    UiTestScene scene;
    // The overlay is created before the background, so creation order alone would give the wrong
    // result. The scene's own canvas sorts between -5 and 5.
    Canvas& overlay = CreateCanvas(scene.world(), "overlay", 5);
    Canvas& background = CreateCanvas(scene.world(), "background", -5);
    scene.ImageElement("overlayImage", {0, 0, 10, 10}, &overlay.GetObject()).SetColor(kBlue);
    scene.ImageElement("backgroundImage", {0, 0, 10, 10}, &background.GetObject()).SetColor(kRed);
    Image& first = scene.ImageElement("first", {0, 0, 10, 10});
    first.SetColor(kGreen);
    scene.ImageElement("second", {0, 0, 10, 10}).SetColor(kRed);

    render::OverlayDrawList list;
    scene.ui.BuildDrawList(list);
    EXPECT_EQ(QuadColors(list), (std::vector<Color>{kRed, kGreen, kRed, kBlue}));

    first.GetObject().SetAsLastSibling();
    overlay.GetObject().SetActive(false);
    // The same list is passed again without being emptied. Three quads remain because the inactive
    // overlay adds none; appending to the old content would give seven.
    scene.ui.BuildDrawList(list);
    EXPECT_EQ(QuadColors(list), (std::vector<Color>{kRed, kRed, kGreen})) << "rebuilt from scratch";
}

TEST(UiSystemDrawList, GroupAlphaMultipliesDownTheTree) {
    UiTestScene scene;
    Image& panel = scene.ImageElement("panel", {0, 0, 100, 100});
    panel.GetObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Image& inner = scene.ImageElement("inner", {0, 0, 50, 50}, &panel.GetObject());
    inner.SetColor({1, 1, 1, 0.8f});
    Image& innermost = scene.ImageElement("innermost", {0, 0, 10, 10}, &inner.GetObject());
    innermost.GetObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);

    render::OverlayDrawList list;
    scene.ui.BuildDrawList(list);
    auto colors = QuadColors(list);
    ASSERT_EQ(colors.size(), 3u);
    EXPECT_FLOAT_EQ(colors[0].a, 0.5f);
    EXPECT_FLOAT_EQ(colors[1].a, 0.4f) << "its own alpha times the group's";
    // Two groups of 0.5 give 0.25. The parent image's own 0.8 is not passed down, or this would be
    // 0.2.
    EXPECT_FLOAT_EQ(colors[2].a, 0.25f);
}

TEST(UiSystemDrawList, MasksClipTheirDescendants) {
    UiTestScene scene;
    scene.canvas->SetConstantScaleFactor(2.0f);
    SceneObject& viewport = scene.Element("viewport", {10, 20, 100, 50});
    viewport.AddComponent<RectMask>();
    scene.ImageElement("row", {0, 0, 300, 10}, &viewport);
    // This sibling of the viewport comes after it in draw order and has no mask above it, so the
    // change of clip starts a second batch.
    scene.ImageElement("outside", {0, 0, 5, 5});

    render::OverlayDrawList list;
    scene.ui.BuildDrawList(list);
    ASSERT_EQ(list.Batches().size(), 2u);
    const auto& clip = list.Batches()[0].clip;
    EXPECT_TRUE(clip.enabled);
    // The clip is in screen pixels: x 10 to 110 and y 20 to 70 in canvas units, doubled.
    EXPECT_FLOAT_EQ(clip.minX, 20.0f);
    EXPECT_FLOAT_EQ(clip.minY, 40.0f);
    EXPECT_FLOAT_EQ(clip.maxX, 220.0f);
    EXPECT_FLOAT_EQ(clip.maxY, 140.0f);
    EXPECT_FALSE(list.Batches()[1].clip.enabled);
}

}  // namespace
}  // namespace engine::ui
