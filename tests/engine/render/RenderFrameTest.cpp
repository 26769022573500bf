/*
 * Checks what `BuildRenderFrame` gathers from a world: which meshes are drawn and in what order,
 * the camera and light values, and the quads for labels and icons. Each test fills the world,
 * builds one frame for an 800 by 600 target and reads the resulting lists. Meshes are recognised
 * by the translation in their model matrix, so crates are placed at distinct positions. A last
 * test covers the renderer that only keeps count.
 */
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/render/WorldIcon.h"
#include "engine/render/WorldLabel.h"

namespace engine::render {
namespace {

class RenderFrameTest : public RenderTestScene {
protected:
    // An opacity below 1 puts the crate in the frame's transparent list instead of the opaque one.
    MeshRenderer& AddCrate(const Vector3& position, SceneObject* parent = nullptr, float opacity = 1.0f) {
        SceneObject& object = world().CreateObject("crate", parent);
        object.GetTransform().SetPosition(position);
        auto material = Material::Create("Crate");
        material->SetOpacity(opacity);
        return object.AddComponent<MeshRenderer>(MeshLibrary::Shared().Box(), material);
    }
    RenderFrame Build() { return BuildRenderFrame(world(), {800, 600}, &textures); }

    // Handed to every build, so a texture handle found in a frame can be looked up here
    // afterwards.
    TextureStore textures;
};

TEST_F(RenderFrameTest, OnlyActiveEnabledVisibleRenderersAreDrawn) {
    CreateCamera({0, 10, -10}, {0, 0, 0});
    AddCrate({0, 0, 0});
    AddCrate({1, 0, 0}).SetEnabled(false);
    AddCrate({2, 0, 0}).SetVisible(false);
    AddCrate({3, 0, 0}).GetObject().SetActive(false);
    SceneObject& hiddenParent = CreateObject("parent");
    AddCrate({4, 0, 0}, &hiddenParent);
    // Switched off on the parent alone, so the crate under it has to be left out through its
    // ancestor.
    hiddenParent.SetActive(false);
    AddCrate({5, 0, 0}).SetMesh(nullptr);

    RenderFrame frame = Build();
    ASSERT_EQ(frame.opaque.size(), 1u);
    // Column 3 of the model matrix holds the translation, so row 0 gives x. Only the first crate
    // stands at 0, which shows that the right one was kept.
    EXPECT_FLOAT_EQ(frame.opaque[0].model(0, 3), 0.0f);
}

TEST_F(RenderFrameTest, MeshesOutsideTheViewAreLeftOut) {
    CreateCamera({0, 10, -10}, {0, 0, 0});
    AddCrate({0, 0, 0});
    AddCrate({0, 12, -14});  // behind the camera
    AddCrate({60, 0, 0});    // far off to the side
    AddCrate({0, 0, 800});   // past the far plane
    MeshRenderer& wide = AddCrate({30, 0, 0});
    // Culling therefore has to use the scaled bounds; testing the centre alone would drop this
    // crate.
    wide.GetTransform().SetLocalScale({50, 1, 1});  // its middle is off screen, its length is not
    RenderFrame frame = Build();
    ASSERT_EQ(frame.opaque.size(), 2u);
    // Index 1 is the wide crate, as the one at the origin was added before it.
    EXPECT_FLOAT_EQ(frame.opaque[1].model(0, 3), 30.0f);
}

TEST_F(RenderFrameTest, WithoutACameraNothingIsGathered) {
    AddCrate({0, 0, 0});
    RenderFrame frame = Build();
    EXPECT_FALSE(frame.hasCamera);
    EXPECT_TRUE(frame.opaque.empty());
}

TEST_F(RenderFrameTest, BlendedMeshesComeFarthestFirst) {
    CreateCamera({0, 10, -10}, {0, 0, 0});
    // Added out of order on purpose. From the camera at z -10 and height 10, the crates at z 12,
    // 5, 0 and -5 are about 24, 18, 14 and 11 units away.
    AddCrate({0, 0, 5}, nullptr, 0.5f);
    AddCrate({0, 0, -5}, nullptr, 0.5f);
    AddCrate({0, 0, 12}, nullptr, 0.5f);
    AddCrate({0, 0, 0}, nullptr, 0.5f);
    RenderFrame frame = Build();
    ASSERT_EQ(frame.transparent.size(), 4u);
    std::vector<float> order;
    for (const auto& draw : frame.transparent)
        order.push_back(draw.model(2, 3));
    EXPECT_EQ(order, (std::vector<float>{12, 5, 0, -5}));
}

TEST_F(RenderFrameTest, CameraAndLightAreTaken) {
    Camera& camera = CreateCamera({0, 10, -10}, {0, 0, 0});
    camera.SetClearColor({0.1f, 0.2f, 0.3f, 1});
    SceneObject& sun = CreateObject("sun");
    // The sun stands at the origin, so looking at a point below it makes the light shine straight
    // down.
    sun.GetTransform().LookAt({0, -1, 0});
    Light& light = sun.AddComponent<Light>();
    light.SetColor({1, 0.5f, 0.5f, 1});
    light.SetIntensity(2.0f);

    RenderFrame frame = Build();
    EXPECT_EQ(camera.GetPixelWidth(), 800) << "the camera learns the picture's size";
    EXPECT_FLOAT_EQ(frame.clearColor.b, 0.3f);
    ExpectNear(frame.lightDirection, {0, -1, 0});
    // Intensity is multiplied into the colour: 1 times 2 gives 2 for red, and 0.5 times 2 gives 1
    // for green.
    EXPECT_FLOAT_EQ(frame.lightColor.r, 2.0f);
    EXPECT_FLOAT_EQ(frame.lightColor.g, 1.0f);
    // Going from (0, 10, -10) to the origin is (0, -10, 10), which has this direction.
    ExpectNear(frame.cameraForward, Vector3{0, -1, 1}.Normalized());
}

TEST_F(RenderFrameTest, LabelsAndIconsFaceTheCameraAroundTheirAnchor) {
    if (Font::Default() == nullptr)
        GTEST_SKIP() << "DejaVu Sans is not installed";
    CreateCamera({0, 10, -10}, {0, 0, 0});
    SceneObject& plot = CreateObject("plot", {2, 0, 3});
    WorldLabel& label = plot.AddComponent<WorldLabel>();
    label.SetText("250");
    label.SetLineHeight(1.0f);
    label.SetOffset({0, 1, 0});
    WorldIcon& icon = plot.AddComponent<WorldIcon>();
    icon.SetSize({2.0f, 1.0f});

    RenderFrame frame = Build();
    ASSERT_EQ(frame.billboardBatches.size(), 2u) << "the font atlas, then the white icon";
    EXPECT_EQ(frame.billboardBatches[0].indexCount, 3u * 6u) << "three digits";
    EXPECT_NE(textures.Get(frame.billboardBatches[0].texture), nullptr);

    // The plot's position of (2, 0, 3) plus the label's offset of (0, 1, 0).
    Vector3 anchor{2, 1, 3};
    Vector3 sum;
    // Three digits with four corners each fill the first 12 vertices; the icon's corners follow
    // from index 12.
    for (uint32_t i = 0; i < 12; ++i) {
        const Vector3& corner = frame.billboardVertices[i].position;
        // A vector within the facing plane has no part along the camera's forward direction, so
        // the dot product is 0.
        EXPECT_NEAR(Vector3::Dot(corner - anchor, frame.cameraForward), 0.0f, 1e-4f) << "in the facing plane";
        sum += corner;
    }
    Vector3 middle = sum / 12.0f;
    // The tolerance is loose because the digits' shapes, not just the layout, decide where their
    // corners lie.
    EXPECT_NEAR(Vector3::Dot(middle - anchor, frame.cameraRight), 0.0f, 0.15f) << "centred on the anchor";
    EXPECT_NEAR(Vector3::Dot(middle - anchor, frame.cameraUp), 0.0f, 0.3f);

    const auto* iconCorners = &frame.billboardVertices[12];
    // Corners run around the quad: 0 to 1 spans the width, 1 to 2 the height, and 0 and 2 are
    // opposite, so their midpoint is the centre. The icon was given no offset, so that is the
    // plot's own position.
    EXPECT_NEAR(Vector3::Distance(iconCorners[0].position, iconCorners[1].position), 2.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(iconCorners[1].position, iconCorners[2].position), 1.0f, 1e-4f);
    ExpectNear((iconCorners[0].position + iconCorners[2].position) * 0.5f, {2, 0, 3});
}

// The world has no camera, yet both calls count, and the remembered target is that of the latest
// call.
TEST(NullRendererTest, CountsFrames) {
    World world;
    NullRenderer renderer;
    renderer.Render(world, {320, 200}, nullptr);
    renderer.Render(world, {640, 400}, nullptr);
    EXPECT_EQ(renderer.GetFrameCount(), 2);
    EXPECT_EQ(renderer.GetLastTarget().width, 640);
}

}  // namespace
}  // namespace engine::render
