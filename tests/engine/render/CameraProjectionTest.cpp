/*
 * Checks that a camera's conversions between world and screen agree with one another, mostly by
 * sending points one way and back. The parameterised tests run once per view, and SetUp builds a
 * camera from that view's position, target, screen size and field of view. Separate tests cover
 * rays that miss or hit a horizontal plane, and which camera counts as the main one while cameras
 * are switched off, destroyed and switched on again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestScene.h"
#include "engine/render/Camera.h"
#include "engine/render/Ray.h"

namespace engine::render {
namespace {

struct ViewCase {
    const char* name;
    Vector3 cameraPosition;
    Vector3 lookAt;
    int width;
    int height;
    float fieldOfView;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ViewCase& c, std::ostream* out) {
    *out << c.name;
}

class CameraProjectionTest : public RenderTestScene, public ::testing::WithParamInterface<ViewCase> {
protected:
    void SetUp() override {
        const ViewCase& view = GetParam();
        camera = &CreateCamera(view.cameraPosition, view.lookAt);
        camera->SetScreenSize(view.width, view.height);
        camera->SetFieldOfView(view.fieldOfView);
    }
    // Points spread over the screen, in pixels.
    std::vector<Vector2> ScreenPoints() const {
        const ViewCase& view = GetParam();
        std::vector<Vector2> points;
        // Five columns by three rows give 15 points, all inside the screen. Every view used here
        // must see the ground at each of them, since one test demands a hit.
        for (float fx : {0.05f, 0.3f, 0.5f, 0.77f, 0.95f})
            for (float fy : {0.05f, 0.5f, 0.9f})
                points.push_back({fx * view.width, fy * view.height});
        return points;
    }
    Camera* camera = nullptr;
};

TEST_P(CameraProjectionTest, ScreenPointToGroundAndBackLandsOnTheSamePixel) {
    for (Vector2 screen : ScreenPoints()) {
        auto ground = camera->ScreenPointToGround(screen);
        ASSERT_TRUE(ground.has_value()) << screen.x << "," << screen.y;
        EXPECT_NEAR(ground->y, 0.0f, 1e-5f);
        Vector3 back = camera->WorldToScreenPoint(*ground);
        EXPECT_NEAR(back.x, screen.x, 0.02f);
        EXPECT_NEAR(back.y, screen.y, 0.02f);
        // A point behind the camera can project onto the same pixel, so matching x and y is not
        // enough; z holds the depth in front of the camera.
        EXPECT_GT(back.z, camera->GetNearClip()) << "the ground point is in front of the camera";
    }
}

TEST_P(CameraProjectionTest, WorldPointToScreenAndBackIsTheSamePoint) {
    for (const Vector3& world :
         {GetParam().lookAt, Vector3{2, 0, 3}, Vector3{-4, 1.5f, 1}, Vector3{1, 0, -2}}) {
        Vector3 screen = camera->WorldToScreenPoint(world);
        // The z from the first conversion is passed back in, because a pixel alone fixes a ray and
        // not a point.
        ExpectNear(camera->ScreenToWorldPoint(screen), world, 2e-3f);
    }
    Vector3 centre = camera->WorldToScreenPoint(GetParam().lookAt);
    EXPECT_NEAR(centre.x, GetParam().width * 0.5f, 0.01f) << "the looked-at point is mid-screen";
    EXPECT_NEAR(centre.y, GetParam().height * 0.5f, 0.01f);
    // Depth is measured along the viewing direction. It equals the straight distance here only
    // because the looked-at point lies on that axis.
    EXPECT_NEAR(centre.z, Vector3::Distance(GetParam().cameraPosition, GetParam().lookAt), 1e-3f);
}

TEST_P(CameraProjectionTest, DrawingMatricesAgreeWithTheScreenProjection) {
    // The product applies the view matrix first and the projection second; swapping the factors
    // would give different coordinates.
    Matrix4x4 viewProjection = camera->GetProjectionMatrix() * camera->GetViewMatrix();
    for (const Vector3& world : {Vector3{2, 0, 3}, Vector3{-4, 1.5f, 1}, Vector3{0.5f, 0, -1}}) {
        Vector3 ndc = viewProjection.MultiplyPoint(world);
        Vector3 screen = camera->WorldToScreenPoint(world);
        // Maps -1..1 to 0..width: at a width of 1280, 0 lands on pixel 640. The height is treated
        // alike without a flip, so screen y grows upwards.
        EXPECT_NEAR((ndc.x + 1.0f) * 0.5f * GetParam().width, screen.x, 0.05f);
        EXPECT_NEAR((ndc.y + 1.0f) * 0.5f * GetParam().height, screen.y, 0.05f);
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
    }
}

TEST_P(CameraProjectionTest, RaysStartOnTheNearPlaneAndSpreadFromTheCamera) {
    for (Vector2 screen : ScreenPoints()) {
        Ray ray = camera->ScreenPointToRay(screen);
        EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
        Vector3 fromCamera = ray.origin - GetParam().cameraPosition;
        // The distance along the forward axis is the same for each pixel, although the origins
        // near the screen edge lie further from the camera itself.
        EXPECT_NEAR(Vector3::Dot(fromCamera, camera->GetTransform().Forward()), camera->GetNearClip(), 1e-4f);
        EXPECT_NEAR(Vector3::Dot(fromCamera.Normalized(), ray.direction), 1.0f, 1e-4f);
    }
}

// The views vary the tilt, the aspect ratio and the field of view. The last one looks down about
// 1.4 degrees off the vertical, close to where forward and up would line up. The names become part
// of the test names, so they must hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Views, CameraProjectionTest,
    ::testing::Values(ViewCase{"TiltedTopDown", {0, 14, -10}, {0, 0, 0}, 1280, 720, 50},
                      ViewCase{"PortraitPhone", {3, 9, -6}, {3, 0, 1}, 720, 1280, 60},
                      ViewCase{"NearlyStraightDown", {-2, 20, -0.5f}, {-2, 0, 0}, 800, 600, 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GroundPlaneTest, RaysParallelToOrPointingAwayFromThePlaneMissIt) {
    EXPECT_FALSE(IntersectGroundPlane({{0, 5, 0}, {1, 0, 0}}).has_value());
    EXPECT_FALSE(IntersectGroundPlane({{0, 5, 0}, {0, 1, 0}}).has_value());
    // From height 5 down to the plane at height 2 the ray falls 3 units and, at 45 degrees, moves
    // 3 along x, which gives (3, 2, 0).
    auto hit = IntersectGroundPlane({{0, 5, 0}, Vector3{1, -1, 0}.Normalized()}, 2.0f);
    ASSERT_TRUE(hit.has_value());
    ExpectNear(*hit, {3, 2, 0});
}

class MainCameraTest : public RenderTestScene {};

TEST_F(MainCameraTest, TaggedCameraWinsElseTheFirstEnabledOne) {
    EXPECT_EQ(Camera::Main(world()), nullptr);
    Camera& first = CreateCamera({0, 5, 0}, {0, 0, 1}, "Untagged");
    Camera& second = CreateCamera({0, 5, 0}, {0, 0, 1}, "Untagged");
    EXPECT_EQ(Camera::Main(world()), &first);
    // Created without a tag argument, so it gets the helper's default, which is the one that makes
    // a camera the main one.
    Camera& tagged = CreateCamera({0, 5, 0}, {0, 0, 1});
    EXPECT_EQ(Camera::Main(world()), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(world()), &first);
    first.GetObject().SetActive(false);
    EXPECT_EQ(Camera::Main(world()), &second);
    world().Destroy(second.GetObject());
    // The destroyed camera must drop out at once, before any step. No candidate is left: one is
    // disabled, one inactive and one destroyed.
    EXPECT_EQ(Camera::Main(world()), nullptr);
    engine.Step(kFrame);
    tagged.SetEnabled(true);
    EXPECT_EQ(Camera::Main(world()), &tagged);
}

}  // namespace
}  // namespace engine::render
