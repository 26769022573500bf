/*
 * Checks scrolling a row to the middle of a view, converting bounds between elements, and finding
 * interface elements under a screen point. The scroll tests share one view and move it axis by
 * axis through CenterBoth, then compare normalized positions, where horizontal 1 is the right end
 * and vertical 1 is the top. The other tests set up what they need themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Layers.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiObjectFactory.h"
#include "engine/ui/UiTestScene.h"
#include "ui/GuiRaycast.h"
#include "ui/UIExtensions.h"

namespace crownfield {
namespace {

using engine::ui::RectAxis;
using engine::ui::RectTransform;

// A 200 × 200 view over 1000 × 1000 content with rows at chosen places.
class ScrollToCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject& view = scene.Element("View", {100, 100, 200, 200});
        scroll = &view.AddComponent<engine::ui::ScrollRect>();
        engine::SceneObject& contentObject = engine::ui::CreateUiObject(scene.world(), "Content", &view);
        content = contentObject.GetComponent<RectTransform>();
        // Anchors and pivot at the top-left corner let places in the content be measured from
        // there. With 1000 units in a view of 200, it can scroll by 800 on each axis.
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({1000, 1000});
        scroll->SetContent(content);
    }
    // A 20 × 20 row whose centre is `center` in the content, measured from its top-left corner (y down).
    RectTransform& Row(engine::Vector2 center) {
        engine::SceneObject& row = engine::ui::CreateUiObject(scene.world(), "Row", &content->GetObject());
        auto* rect = row.GetComponent<RectTransform>();
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetSizeDelta({20, 20});
        // Anchored y grows upwards while center.y counts down, hence the minus sign.
        rect->SetAnchoredPosition({center.x, -center.y});
        return *rect;
    }
    void CenterBoth(const RectTransform& target) {
        UIExtensions::ScrollToCenter(*scroll, target, RectAxis::Horizontal);
        UIExtensions::ScrollToCenter(*scroll, target, RectAxis::Vertical);
    }

    engine::ui::UiTestScene scene;
    engine::ui::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollToCenterTest, BringsARowToTheMiddleOfTheView) {
    // Centring x = 500 puts the view's left edge at 500 - 100 = 400, and 400 of 800 is 0.5. For y
    // = 300 the view's top edge is at 200 of 800, a quarter of the way down.
    RectTransform& row = Row({500, 300});
    CenterBoth(row);
    const engine::Vector2 rowCenter = row.GetScreenRect().Center();
    const engine::Vector2 viewCenter =
        scroll->GetObject().GetComponent<RectTransform>()->GetScreenRect().Center();
    EXPECT_NEAR(rowCenter.x, viewCenter.x, 1e-2f);
    EXPECT_NEAR(rowCenter.y, viewCenter.y, 1e-2f);
    EXPECT_NEAR(scroll->GetHorizontalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(ScrollToCenterTest, ARowAlreadyCentredLeavesThePositionAsItIs) {
    RectTransform& row = Row({500, 500});
    CenterBoth(row);
    const engine::Vector2 before = scroll->GetNormalizedPosition();
    CenterBoth(row);
    EXPECT_NEAR(scroll->GetNormalizedPosition().x, before.x, 1e-5f);
    EXPECT_NEAR(scroll->GetNormalizedPosition().y, before.y, 1e-5f);
}

TEST_F(ScrollToCenterTest, ARowNearTheEdgeScrollsOnlyAsFarAsTheContentGoes) {
    // Centring x = 990 would need an offset of 890 and y = 10 one of -90. Both are held to the
    // range from 0 to 800, which gives the right end and the top; the next row does the same in
    // the opposite corner.
    CenterBoth(Row({990, 10}));
    EXPECT_FLOAT_EQ(scroll->GetHorizontalNormalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1.0f) << "the top";
    CenterBoth(Row({10, 990}));
    EXPECT_FLOAT_EQ(scroll->GetHorizontalNormalizedPosition(), 0.0f);
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollToCenterTest, ContentNoLargerThanTheViewStaysWithoutBrokenNumbers) {
    // The scrollable range is 200 - 200 = 0 for the first size and negative for the second, so
    // dividing by it would give an infinite or reversed position. The position must stay as it
    // was, and a distance of 30 normalizes to 0.
    for (engine::Vector2 size : {engine::Vector2{200, 200}, engine::Vector2{150, 120}}) {
        content->SetSizeDelta(size);
        const engine::Vector2 before = scroll->GetNormalizedPosition();
        CenterBoth(Row({100, 50}));
        const engine::Vector2 after = scroll->GetNormalizedPosition();
        EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y));
        EXPECT_EQ(after, before);
        EXPECT_FLOAT_EQ(UIExtensions::NormalizeScrollDistance(*scroll, RectAxis::Horizontal, 30.0f), 0.0f);
    }
}

TEST(TransformBoundsTo, GivesTheBoxInTheTargetsSpaceAndAnEmptyOneWithoutASource) {
    engine::ui::UiTestScene scene;
    engine::SceneObject& parent = scene.Element("Parent", {100, 100, 300, 300});
    engine::SceneObject& child = scene.Element("Child", {20, 40, 50, 10}, &parent);
    const auto& target = *parent.GetComponent<RectTransform>();

    // The child starts at (20, 40) in its parent and is 50 by 10, so its centre is 20 + 25 = 45
    // and 40 + 5 = 45. The parent's own offset of 100 drops out.
    const UiBounds bounds = UIExtensions::TransformBoundsTo(child.GetComponent<RectTransform>(), target);
    // The parent's local origin is its pivot, its bottom-left corner here.
    EXPECT_NEAR(bounds.center.x, 45.0f, 1e-3f);
    EXPECT_NEAR(bounds.center.y, 45.0f, 1e-3f);
    EXPECT_NEAR(bounds.size.x, 50.0f, 1e-3f);
    EXPECT_NEAR(bounds.size.y, 10.0f, 1e-3f);

    // A null source is allowed and yields a zero centre and size.
    const UiBounds none = UIExtensions::TransformBoundsTo(nullptr, target);
    EXPECT_EQ(none.center, engine::Vector2{});
    EXPECT_EQ(none.size, engine::Vector2{});
}

TEST(GuiRaycast, FindsButtonsOnTheChosenLayersOnly) {
    engine::ui::UiTestScene scene;
    engine::SceneObject& button = scene.ImageElement("Button", {10, 10, 100, 40}).GetObject();
    button.AddComponent<engine::ui::Button>();
    engine::SceneObject& badge = scene.ImageElement("Badge", {300, 10, 40, 40}).GetObject();
    badge.SetLayer(engine::Layers::NameToLayer("Default"));
    engine::SceneObject& rock = scene.world().CreateObject("Rock");
    rock.AddComponent<engine::render::MeshRenderer>();
    // This mask leaves out the badge, which was moved to Default, so its point hits nothing until
    // the mask takes in all layers. The rock is a mesh in the world and must not turn up as an
    // interface element.
    const engine::LayerMask ui{engine::Layers::GetMask({"UI"})};

    EXPECT_TRUE(GuiRaycast::PointOverGui({50, 30}, ui));
    ASSERT_EQ(GuiRaycast::RaycastGui({50, 30}, ui).size(), 1u);
    EXPECT_EQ(GuiRaycast::RaycastGui({50, 30}, ui).front().object, &button);
    EXPECT_FALSE(GuiRaycast::PointOverGui({320, 30}, ui)) << "an element of another layer";
    EXPECT_TRUE(GuiRaycast::PointOverGui({320, 30}, engine::LayerMask::Everything()));
    EXPECT_FALSE(GuiRaycast::PointOverGui({600, 400}, ui)) << "only the world is there";
}

TEST(GuiRaycast, WithoutAnEventSystemFindsNothingAndSaysWhy) {
    engine::Engine engine;
    // Created before the query, so that the error logged by it is captured.
    engine::LogCapture log;
    EXPECT_FALSE(GuiRaycast::PointOverGui({10, 10}, engine::LayerMask::Everything()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Failed to RaycastGui because your scene doesn't have an event system!"));
}

}  // namespace
}  // namespace crownfield
