/*
 * Draws small scenes with the OpenGL renderer into an offscreen context, reads the picture back
 * and compares colours at chosen pixels. The fixture builds the context, the scene and the
 * renderer; a test changes the scene, calls Draw() and then looks at pixels with At(), which has
 * nothing to read before the first Draw(). Picture rows count from the top but overlay positions
 * count from the bottom, so the overlay tests convert with a small lambda. Every test runs once
 * for desktop OpenGL and once for OpenGL ES.
 */
#include "engine/render/GlRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "OffscreenGlContext.h"
#include "RenderTestScene.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/WorldIcon.h"
#include "engine/render/WorldLabel.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine::render {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Channels run from 0 to 255. They are ints so that a failure message prints numbers; bytes would
// print as characters.
struct Rgba {
    int r, g, b, a;
};

// Ties a kind of context to the shader dialect it compiles; the two have to be changed together.
struct ApiCase {
    const char* name;
    OffscreenGlContext::Api api;
    GlRenderer::ShaderDialect dialect;
};

// GoogleTest finds this by name lookup and shows the case's name instead of its raw bytes.
void PrintTo(const ApiCase& c, std::ostream* out) {
    *out << c.name;
}

// A red crate on a square of green grass under a sun straight overhead, seen by the tilted main camera
// against a blue sky, drawn offscreen.
class GlRendererTest : public RenderTestScene, public ::testing::WithParamInterface<ApiCase> {
protected:
    void SetUp() override {
        // Skipping in SetUp() also keeps the test body from running, so nothing draws without a
        // context.
        if (!context.Ok())
            GTEST_SKIP() << "no offscreen OpenGL here: " << context.Error();
        Camera& camera = CreateCamera({0, 10, -6}, {0, 0, 0});
        camera.SetClearColor({0.2f, 0.4f, 0.8f, 1.0f});
        SceneObject& sun = CreateObject("sun");
        sun.GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));
        Light& light = sun.AddComponent<Light>();
        light.SetColor(Color::White());
        // Sun 0.8 plus ambient 0.2 make exactly 1, so a face square to the sun shows its plain
        // material colour and a face without sun shows a fifth of it: 0.2 · 255 = 51. The expected
        // pixels below rest on these two numbers.
        light.SetIntensity(0.8f);
        light.SetAmbientColor({0.2f, 0.2f, 0.2f, 1.0f});
        CreateObject("grass").AddComponent<MeshRenderer>(MeshLibrary::Shared().Plane(12, 12),
                                                         Material::Create("Grass", {0, 1, 0}));
        crate = &CreateObject("crate").AddComponent<MeshRenderer>(MeshLibrary::Shared().Box({2, 2, 2}),
                                                                  Material::Create("Crate", {1, 0, 0}));
        // Overlay quads name textures by ids from this store, so the renderer needs it before the
        // first Draw().
        renderer.SetTextureStore(&textures);
    }

    void Draw(const OverlayDrawList* overlay = nullptr) {
        renderer.Render(world(), {kWidth, kHeight}, overlay);
        pixels = renderer.ReadPixels(kWidth, kHeight);
        ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight * 4));
        // Set the variable to a folder to look at the pictures. Names of parameterised tests
        // contain a slash, which would be taken for a subfolder, hence the replacement. A test
        // that draws several times overwrites its file and leaves the last picture.
        if (const char* folder = std::getenv("CROWNFIELD_RENDER_TEST_PNG")) {
            std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            std::replace(name.begin(), name.end(), '/', '_');
            std::string path = std::string(folder) + "/" + name + ".png";
            stbi_write_png(path.c_str(), kWidth, kHeight, 4, pixels.data(), kWidth * 4);
        }
    }
    // (x, y) from the top left, as in the read-back picture.
    Rgba At(int x, int y) const {
        // Four bytes per pixel, row after row: the centre (80, 60) starts at (60 · 160 + 80) · 4 =
        // 38720.
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Compares red, green and blue but not alpha. The tolerance leaves room for rounding, and the
    // result carries the actual colour into the failure message.
    static ::testing::AssertionResult RgbNear(Rgba actual, int r, int g, int b, int tolerance = 4) {
        if (std::abs(actual.r - r) <= tolerance && std::abs(actual.g - g) <= tolerance &&
            std::abs(actual.b - b) <= tolerance)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "pixel is (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected about ("
               << r << ", " << g << ", " << b << ")";
    }

    // Must stay above the renderer: members are built in this order and destroyed in reverse, so a
    // context exists through the renderer's whole life.
    OffscreenGlContext context{kWidth, kHeight, GetParam().api};
    GlRenderer renderer{GetParam().dialect};
    TextureStore textures;
    // Owned by its scene object; set in SetUp() so that tests can change it.
    MeshRenderer* crate = nullptr;
    std::vector<uint8_t> pixels;
};

TEST_P(GlRendererTest, LitCrateOnGrassUnderTheSky) {
    Draw();
    EXPECT_TRUE(RgbNear(At(kWidth / 2, kHeight / 2), 255, 0, 0)) << "the crate's sunlit top";
    EXPECT_TRUE(RgbNear(At(kWidth / 2, kHeight - 3), 0, 255, 0)) << "grass in front";
    // The clear colour times 255, with no lighting applied.
    EXPECT_TRUE(RgbNear(At(4, 2), 51, 102, 204)) << "sky above the far edge";
    EXPECT_EQ(At(kWidth / 2, kHeight / 2).a, 255);
    EXPECT_EQ(renderer.GetLastStats().meshDraws, 2);
}

TEST_P(GlRendererTest, FacesTurnedFromTheSunGetOnlyAmbientLight) {
    crate->GetTransform().SetRotation(Quaternion::Euler(-90, 0, 0));  // a side face now looks at the camera
    crate->GetTransform().SetPosition({0, 0, 0});
    crate->GetObject().GetTransform().SetLocalScale({1, 1, 1});
    SceneObject& sun = *world().FindObjectByName("sun");
    // The upward face is now at a right angle to the light, so the sun adds nothing and red drops
    // to the ambient 51.
    sun.GetTransform().SetRotation(Quaternion::Euler(0, 0, 0));  // shining along +z, away from the camera
    Draw();
    EXPECT_TRUE(RgbNear(At(kWidth / 2, kHeight / 2), 51, 0, 0)) << "ambient only";
}

TEST_P(GlRendererTest, FadedCrateBlendsWithTheGrassBehindIt) {
    crate->SetOpacity(0.5f);
    Draw();
    // Half red over half green gives 127.5 in both channels, provided the opaque grass is already
    // there when the crate is blended.
    EXPECT_TRUE(RgbNear(At(kWidth / 2, kHeight / 2), 128, 128, 0, 6));
}

TEST_P(GlRendererTest, OverlayDrawsOnTopWithClipAndTextureRowsFromTheTop) {
    OverlayDrawList overlay;
    // Corners go counter-clockwise from the bottom left, in pixels from the bottom. The matching
    // uvs give the lower corners v = 1 because v = 0 is the image's top row.
    const Vector2 square[4] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    overlay.AddQuad(square, uvs, {1, 1, 0, 1});
    // The first four numbers are left, bottom, right and top, not a width and height: the quad
    // from 40 to 80 is cut at 60, so x = 50 shows it and x = 70 doesn't.
    OverlayDrawList::ClipRect clip{40, 0, 60, 120, true};
    overlay.SetClip(clip);
    const Vector2 wide[4] = {{40, 10}, {80, 10}, {80, 30}, {40, 30}};
    overlay.AddQuad(wide, uvs, {1, 0, 1, 1});
    overlay.ClearClip();
    // One pixel wide and two high, red row first, so a picture drawn upside down swaps the
    // colours.
    Image redOverBlue{1, 2, {255, 0, 0, 255, 0, 0, 255, 255}};
    TextureId picture = textures.Create(redOverBlue);
    const Vector2 tall[4] = {{100, 10}, {120, 10}, {120, 90}, {100, 90}};
    overlay.AddQuad(tall, uvs, Color::White(), picture);
    const Vector2 glass[4] = {{130, 10}, {150, 10}, {150, 30}, {130, 30}};
    overlay.AddQuad(glass, uvs, {1, 1, 1, 0.5f});
    Draw(&overlay);

    auto fromBottom = [](int y) { return kHeight - 1 - y; };
    EXPECT_TRUE(RgbNear(At(20, fromBottom(20)), 255, 255, 0)) << "pixel rows counted from the bottom";
    EXPECT_TRUE(RgbNear(At(50, fromBottom(20)), 255, 0, 255)) << "inside the clip";
    // Magenta would give blue 255; the sky has 204 and lit grass 0, so any other value means the
    // quad was cut here.
    EXPECT_NE(At(70, fromBottom(20)).b, 255) << "outside the clip";
    // The quad spans 10 to 90, so height 80 reads v = 0.125 in the red row and height 15 reads v =
    // 0.94 in the blue one.
    EXPECT_TRUE(RgbNear(At(110, fromBottom(80)), 255, 0, 0)) << "the image's top row at the top";
    EXPECT_TRUE(RgbNear(At(110, fromBottom(15)), 0, 0, 255));
    // Same column, ten pixels above the glass quad, as a sample of the background without it.
    Rgba under = At(140, fromBottom(40));
    Rgba blended = At(140, fromBottom(20));
    EXPECT_GT(blended.r, under.r) << "half-clear white brightens what is under it";
    EXPECT_LT(blended.r, 250);
    // No quad can join the one before it: plain, clipped, textured, then plain again.
    EXPECT_EQ(renderer.GetLastStats().overlayBatches, 4);
}

TEST_P(GlRendererTest, IconsAndLabelsFaceTheCamera) {
    // Just behind the crate's top as the camera sees it.
    const Transform& view = Camera::Main(world())->GetTransform();
    // The camera is about 11.66 from the origin, so 11 along its view is a point at height 0.57,
    // inside the crate and on the centre pixel.
    SceneObject& marker = CreateObject("marker", view.GetPosition() + view.Forward() * 11.0f);
    WorldIcon& icon = marker.AddComponent<WorldIcon>();
    icon.SetSize({1.0f, 1.0f});
    icon.SetColor({1, 1, 1, 1});
    Draw();
    EXPECT_TRUE(RgbNear(At(kWidth / 2, kHeight / 2), 255, 0, 0)) << "the crate hides the icon";
    icon.SetOnTop(true);
    Draw();
    EXPECT_TRUE(RgbNear(At(kWidth / 2, kHeight / 2), 255, 255, 255)) << "unless it is drawn on top";

    // The icon checks above have already run; only the label half needs a font.
    if (Font::Default() == nullptr)
        GTEST_SKIP() << "DejaVu Sans is not installed";
    icon.SetEnabled(false);
    WorldLabel& label = CreateObject("price", {-3, 0.1f, -3}).AddComponent<WorldLabel>();
    label.SetText("MMM");
    label.SetColor({0, 0, 0, 1});
    label.SetLineHeight(1.5f);
    Draw();
    Vector3 onScreen = Camera::Main(world())->WorldToScreenPoint({-3, 0.1f, -3});
    // Screen points count y from the bottom, picture rows from the top.
    int x = static_cast<int>(onScreen.x), y = kHeight - 1 - static_cast<int>(onScreen.y);
    int dark = 0;
    // Searches 25 by 13 pixels around the label. Lit grass has green 255 and black letters 0, so
    // below 100 counts as ink, softened edges included.
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -12; dx <= 12; ++dx)
            dark += At(x + dx, y + dy).g < 100;
    EXPECT_GT(dark, 20) << "black letters on the grass";
}

// A second camera looks at the crate from the side into a render texture, which an overlay quad shows on
// the screen upright: the sky over the grass. Switched off, the texture keeps what it last showed and the
// main camera stays the screen's.
TEST_P(GlRendererTest, TextureCameraShowsItsPictureInTheOverlayOnlyWhileActive) {
    // The white fill is what the quad shows until a camera has drawn into the target.
    const uint8_t flat[4] = {255, 255, 255, 255};
    TextureId minimap = textures.CreateRenderTarget(32, 32, flat);
    Camera& side = CreateCamera({0, 8, -10}, {0, 0, 0}, "Untagged");
    side.SetClearColor({0, 0, 1, 1});
    side.SetTargetTexture(minimap);
    ASSERT_NE(Camera::Main(world()), &side) << "a texture camera is never the main one";

    OverlayDrawList overlay;
    const Vector2 square[4] = {{10, 10}, {50, 10}, {50, 50}, {10, 50}};
    const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    overlay.AddQuad(square, uvs, Color::White(), minimap);
    auto fromBottom = [](int y) { return kHeight - 1 - y; };

    side.SetEnabled(false);
    Draw(&overlay);
    EXPECT_TRUE(RgbNear(At(30, fromBottom(30)), 255, 255, 255)) << "flat until the camera draws";
    EXPECT_EQ(renderer.GetLastStats().textureCameraDraws, 0);

    side.SetEnabled(true);
    Draw(&overlay);
    EXPECT_EQ(renderer.GetLastStats().textureCameraDraws, 1);
    // One for each Draw(); the picture drawn into the texture isn't counted.
    EXPECT_EQ(renderer.GetFrameCount(), 2) << "pictures on the screen only";
    // The quad spans 10 to 50, so 46 is near its top and 13 near its bottom. A flipped texture
    // would show grass here and sky there.
    EXPECT_TRUE(RgbNear(At(30, fromBottom(46)), 0, 0, 255)) << "its sky at the top";
    Rgba ground = At(30, fromBottom(13));
    EXPECT_GT(ground.g, 100) << "its grass at the bottom";
    EXPECT_LT(ground.b, 60);
    EXPECT_TRUE(RgbNear(At(kWidth / 2, kHeight / 2), 255, 0, 0)) << "the screen still shows the main camera";
}

// The lambda names each run after its case, so a failure tells which API it came from. GoogleTest
// wants these names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Apis, GlRendererTest,
                         ::testing::Values(ApiCase{"Desktop33", OffscreenGlContext::Api::Desktop33,
                                                   GlRenderer::ShaderDialect::Desktop330},
                                           ApiCase{"Es30", OffscreenGlContext::Api::Es30,
                                                   GlRenderer::ShaderDialect::Es300}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::render
