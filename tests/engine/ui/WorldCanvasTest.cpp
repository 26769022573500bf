#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

using Corners = std::array<Vector2, 4>;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// The four corners of quad `index` in the list, counter-clockwise from the bottom left.
Corners Quad(const render::OverlayDrawList& list, size_t index) {
    Corners corners;
    for (size_t i = 0; i < 4; ++i)
        corners[i] = list.Vertices()[index * 4 + i].position;
    return corners;
}

void ExpectCorners(const Corners& actual, const Corners& expected, float tolerance) {
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << "corner " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << "corner " << i;
    }
}

// The interface test scene (800 × 600) with a main camera and signs standing in the world.
class SignScene {
public:
    render::Camera& CreateCamera(const Vector3& position, const Vector3& lookAt, float fieldOfView = 50.0f) {
        SceneObject& object = scene.world().CreateObject("camera");
        object.SetTag(render::Camera::kMainCameraTag);
        object.GetTransform().SetPosition(position);
        object.GetTransform().LookAt(lookAt);
        render::Camera& camera = object.AddComponent<render::Camera>();
        camera.SetFieldOfView(fieldOfView);
        return camera;
    }

    // A world canvas on an object at `position`, with a flat image covering its whole rectangle.
    Canvas& Sign(const Vector3& position, Vector2 size, float unitsPerCanvasUnit, const Color& color = kRed,
                 Vector2 pivot = {0.5f, 0.0f}) {
        SceneObject& anchor = scene.world().CreateObject("anchor");
        anchor.GetTransform().SetPosition(position);
        Canvas& canvas = CreateWorldCanvas(scene.world(), "sign", anchor, size, unitsPerCanvasUnit);
        canvas.GetObject().GetComponent<RectTransform>()->SetPivot(pivot);
        Image& board = CreateUiObject(scene.world(), "board", &canvas.GetObject()).AddComponent<Image>();
        board.GetRectTransform()->StretchToParent();
        board.SetColor(color);
        return canvas;
    }

    render::OverlayDrawList Draw() {
        render::OverlayDrawList list;
        scene.ui.BuildDrawList(list);
        return list;
    }

    UiTestScene scene;
};

// The corners on the screen are where the camera itself projects the corners of a rectangle standing at
// the point in the plane of the camera's right and up axes, `size` × units wide and high.
TEST(WorldCanvas, CornersLandWhereTheCameraProjectsTheSignsWorldCorners) {
    struct Case {
        const char* name;
        Vector3 cameraPosition;
        Vector3 lookAt;
        float fieldOfView;
        Vector3 point;
        Vector3 offset;
        Vector2 size;
        float units;
        Vector2 pivot;
        std::optional<Corners> exact;  // worked out by hand where the numbers are round
    };
    const std::vector<Case> cases = {
        // 90 degrees over 600 pixels at distance 10: 30 pixels per world unit, 0.6 per canvas unit.
        {"straight ahead",
         {0, 0, 0},
         {0, 0, 10},
         90.0f,
         {0, 0, 10},
         {},
         {100, 50},
         0.02f,
         {0.5f, 0.0f},
         Corners{Vector2{370, 300}, Vector2{430, 300}, Vector2{430, 330}, Vector2{370, 330}}},
        {"offset above its object",
         {0, 0, 0},
         {0, 0, 10},
         90.0f,
         {0, -2, 10},
         {0, 2, 0},
         {100, 50},
         0.02f,
         {0.5f, 0.0f},
         Corners{Vector2{370, 300}, Vector2{430, 300}, Vector2{430, 330}, Vector2{370, 330}}},
        {"the game's tilted camera, a sign off to the side",
         {0, 56, -47},
         {0, 0, 0},
         50.0f,
         {-10, 6, 10},
         {},
         {160, 44},
         0.04f,
         {0.5f, 0.0f},
         std::nullopt},
        {"seen from behind and below, pivot in a corner",
         {12, -5, 30},
         {0, 2, 0},
         60.0f,
         {3, 1, -4},
         {0, 0.5f, 0},
         {80, 120},
         0.05f,
         {0.0f, 1.0f},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SignScene fresh;
        render::Camera& camera = fresh.CreateCamera(c.cameraPosition, c.lookAt, c.fieldOfView);
        Canvas& sign = fresh.Sign(c.point, c.size, c.units, kRed, c.pivot);
        sign.SetWorldOffset(c.offset);
        render::OverlayDrawList list = fresh.Draw();
        ASSERT_EQ(list.Vertices().size(), 4u);

        const Vector3 right = camera.GetViewRotation() * Vector3::Right();
        const Vector3 up = camera.GetViewRotation() * Vector3::Up();
        const Vector3 pivot = c.point + c.offset;
        const float left = -c.pivot.x * c.size.x * c.units,
                    rightEdge = (1.0f - c.pivot.x) * c.size.x * c.units;
        const float bottom = -c.pivot.y * c.size.y * c.units, top = (1.0f - c.pivot.y) * c.size.y * c.units;
        Corners projected;
        const std::array<Vector2, 4> offsets{Vector2{left, bottom}, Vector2{rightEdge, bottom},
                                             Vector2{rightEdge, top}, Vector2{left, top}};
        for (size_t i = 0; i < 4; ++i) {
            Vector3 screen = camera.WorldToScreenPoint(pivot + right * offsets[i].x + up * offsets[i].y,
                                                       UiTestScene::kScreen);
            projected[i] = {screen.x, screen.y};
        }
        ExpectCorners(Quad(list, 0), projected, 0.05f);
        if (c.exact)
            ExpectCorners(Quad(list, 0), *c.exact, 1e-3f);
    }
}

// Seen from any side at the same distance the sign keeps its size and stays an upright rectangle
// centred over its point: it turns to the camera, where a sign fixed in the world would be foreshortened.
TEST(WorldCanvas, ItFacesTheCameraFromEverySide) {
    const Vector3 point{4, 1, -3};
    const float distance = 25.0f;
    std::optional<Vector2> firstSize;
    for (Vector3 direction : {Vector3{0, 0, -1}, Vector3{1, 0.2f, 0}, Vector3{-0.5f, 1.5f, 0.7f},
                              Vector3{0.3f, -0.8f, 1}, Vector3{-1, 0.1f, -1}}) {
        SignScene fresh;
        render::Camera& camera = fresh.CreateCamera(point + direction.Normalized() * distance, point);
        fresh.Sign(point, {100, 40}, 0.05f, kRed, {0.5f, 0.5f});
        render::OverlayDrawList list = fresh.Draw();
        ASSERT_EQ(list.Vertices().size(), 4u);
        const Corners corners = Quad(list, 0);
        const Vector3 centre = camera.WorldToScreenPoint(point, UiTestScene::kScreen);
        const Vector2 size{corners[1].x - corners[0].x, corners[3].y - corners[0].y};
        EXPECT_NEAR(corners[0].y, corners[1].y, 1e-3f) << "level bottom edge";
        EXPECT_NEAR(corners[0].x, corners[3].x, 1e-3f) << "upright left edge";
        EXPECT_NEAR((corners[0].x + corners[1].x) * 0.5f, centre.x, 1e-3f);
        EXPECT_NEAR((corners[0].y + corners[3].y) * 0.5f, centre.y, 1e-3f);
        EXPECT_NEAR(size.x / size.y, 100.0f / 40.0f, 1e-4f);
        if (!firstSize)
            firstSize = size;
        EXPECT_NEAR(size.x, firstSize->x, 1e-2f);
        EXPECT_NEAR(size.y, firstSize->y, 1e-2f);
    }
    // 50 degrees over 600 pixels at distance 25, 5 world units wide.
    EXPECT_NEAR(firstSize->x, 5.0f * 600.0f / (2.0f * distance * std::tan(25.0f * 3.14159265f / 180.0f)),
                0.05f);
}

TEST(WorldCanvas, ASignIsHiddenBehindTheCameraOutsideItsClipPlanesAndWithoutACamera) {
    struct Case {
        const char* name;
        float ahead;  // distance of the sign's point along the camera's view
        bool withCamera;
        bool drawn;
    };
    for (const Case& c :
         {Case{"in front", 5.0f, true, true}, Case{"behind", -5.0f, true, false},
          Case{"nearer than the near clip", 0.1f, true, false},
          Case{"past the far clip", 600.0f, true, false}, Case{"no camera", 5.0f, false, false}}) {
        SCOPED_TRACE(c.name);
        SignScene fresh;
        if (c.withCamera)
            fresh.CreateCamera({0, 0, 0}, {0, 0, 1});
        Canvas& sign = fresh.Sign({0, 0, c.ahead}, {10, 10}, 0.1f);
        render::OverlayDrawList list = fresh.Draw();
        EXPECT_EQ(!list.Empty(), c.drawn);
        EXPECT_EQ(sign.GetWorldPlacement().visible, c.drawn);
    }
}

// A health bar's fill covers its share of the bar's width on the screen, from the left.
TEST(WorldCanvas, AFilledImageDrawsItsShareOfTheWidth) {
    SignScene signs;
    // 90 degrees over 600 pixels at distance 10: 30 pixels per world unit, 3 per canvas unit.
    signs.CreateCamera({0, 0, 0}, {0, 0, 10}, 90.0f);
    Canvas& bar = signs.Sign({0, 0, 10}, {100, 10}, 0.1f, kRed);
    Image& fill = CreateUiObject(signs.scene.world(), "fill", &bar.GetObject()).AddComponent<Image>();
    fill.GetRectTransform()->StretchToParent();
    fill.SetColor(kGreen);
    fill.SetType(ImageType::Filled);
    fill.SetFillMethod(FillMethod::Horizontal);
    fill.SetFillOrigin(FillOrigin::Left);

    struct Case {
        float amount;
        std::optional<float> drawnWidth;  // in pixels; none when nothing is filled
    };
    for (const Case& c :
         {Case{0.25f, 75.0f}, Case{0.571f, 171.3f}, Case{1.0f, 300.0f}, Case{0.0f, std::nullopt}}) {
        SCOPED_TRACE(c.amount);
        fill.SetFillAmount(c.amount);
        render::OverlayDrawList list = signs.Draw();
        const Corners board = Quad(list, 0);
        EXPECT_NEAR(board[1].x - board[0].x, 300.0f, 1e-3f) << "the whole bar";
        if (!c.drawnWidth) {
            EXPECT_EQ(list.Vertices().size(), 4u) << "only the bar";
            continue;
        }
        ASSERT_EQ(list.Vertices().size(), 8u);
        const Corners filled = Quad(list, 1);
        EXPECT_NEAR(filled[0].x, board[0].x, 1e-3f) << "from the left end";
        EXPECT_NEAR(filled[1].x - filled[0].x, *c.drawnWidth, 1e-2f);
        EXPECT_NEAR(filled[3].y - filled[0].y, 30.0f, 1e-3f) << "the bar's full height";
    }
}

TEST(WorldCanvas, SignsAreDrawnFarthestFirstAndUnderTheScreensInterface) {
    SignScene signs;
    signs.CreateCamera({0, 0, 0}, {0, 0, 1});
    signs.scene.canvas->SetSortOrder(-10);
    signs.scene.ImageElement("hud", {0, 0, 10, 10}).SetColor(kBlue);
    signs.Sign({0, 0, 5}, {10, 10}, 0.1f, kGreen);
    signs.Sign({0, 0, 50}, {10, 10}, 0.1f, kRed);

    render::OverlayDrawList list = signs.Draw();
    std::vector<Color> colors;
    for (size_t i = 0; i < list.Vertices().size(); i += 4)
        colors.push_back(list.Vertices()[i].color);
    EXPECT_EQ(colors, (std::vector<Color>{kRed, kGreen, kBlue}));
}

// A price label over a zone must not swallow the press that starts the joystick under it.
TEST(WorldCanvas, HitTestsPassThroughSigns) {
    SignScene signs;
    signs.CreateCamera({0, 0, 0}, {0, 0, 10}, 90.0f);
    Canvas& sign = signs.Sign({0, 0, 10}, {100, 50}, 0.02f);
    signs.Draw();
    const Vector2 overSign{400, 310};
    ASSERT_TRUE(
        sign.GetObject().GetComponentInChildren<Image>()->GetRectTransform()->ContainsScreenPoint(overSign));
    EXPECT_FALSE(signs.scene.ui.Events().IsPointerOverInterface(overSign));

    signs.scene.ImageElement("button", {390, 300, 20, 20});
    EXPECT_TRUE(signs.scene.ui.Events().IsPointerOverInterface(overSign))
        << "the screen's interface still takes hits";
}

// A headless game steps frames with the null renderer; its signs are still placed, and text draws in
// them wherever there is a texture store for the font.
TEST(WorldCanvas, HeadlessFramesPlaceSignsWithImagesAndText) {
    SignScene signs;
    signs.CreateCamera({0, 0, 0}, {0, 0, 10}, 90.0f);
    Canvas& sign = signs.Sign({0, 0, 10}, {100, 50}, 0.02f);
    Text& label = CreateUiObject(signs.scene.world(), "label", &sign.GetObject()).AddComponent<Text>();
    label.GetRectTransform()->StretchToParent();
    label.SetText("250");
    label.SetFontSize(30.0f);
    label.SetAlignment(Alignment::MiddleCenter);

    render::NullRenderer renderer;
    render::OverlayDrawList list;
    for (int frame = 0; frame < 3; ++frame) {
        signs.scene.engine.Step(1.0f / 60.0f);
        signs.scene.ui.BuildDrawList(list);
        renderer.Render(signs.scene.world(), {800, 600}, &list);
    }
    EXPECT_EQ(renderer.GetFrameCount(), 3);
    EXPECT_EQ(list.Vertices().size(), 4u) << "the board; no texture store, so no text";

    if (render::Font::Default() == nullptr)
        GTEST_SKIP() << "no font file (install fonts-dejavu-core)";
    render::TextureStore store;
    {
        ServiceRegistration served = signs.scene.world().GetServices().Provide(store);
        signs.scene.ui.BuildDrawList(list);
    }
    ASSERT_EQ(list.Vertices().size(), 4u * 4u) << "the board and three glyphs";
    const Corners board = Quad(list, 0);
    for (size_t quad = 1; quad < 4; ++quad) {
        for (const Vector2& corner : Quad(list, quad)) {
            EXPECT_GE(corner.x, board[0].x - 1e-3f);
            EXPECT_LE(corner.x, board[1].x + 1e-3f);
            EXPECT_GE(corner.y, board[0].y - 1e-3f);
            EXPECT_LE(corner.y, board[3].y + 1e-3f);
        }
    }
}

}  // namespace
}  // namespace engine::ui
