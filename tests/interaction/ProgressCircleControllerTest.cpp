/*
 * Drives a progress circle through real engine frames and checks what reaches the ring's scale and
 * the disc's end angle. The fixture builds a root with a ring below it and a disc below the ring,
 * and MakeCircle() wires both into a freshly added controller. A test then sets progress or
 * activity, steps frames and reads the result, because a change is drawn in a frame and not in the
 * setter. The last two tests do without the fixture: one creates the circle while a scene loads,
 * the other looks at the disc's mesh alone.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Ease.h"
#include "interaction/ProgressCircleController.h"
#include "interaction/ProgressDisc.h"

namespace crownfield {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ProgressCircleControllerTest : public ::testing::Test {
protected:
    ProgressCircleControllerTest() {
        engine::World& world = engine.GetWorld();
        root = &world.CreateObject("Circle");
        ring = &world.CreateObject("Ring", root);
        // Starts at 0 so that a test can watch RingScale() grow towards 1.
        ring->GetTransform().SetLocalScale(engine::Vector3::Zero());
        fill = &world.CreateObject("Fill", ring).AddComponent<ProgressDisc>();
    }

    ProgressCircleController& MakeCircle(engine::Ease ease = engine::Ease::Linear) {
        auto& circle = root->AddComponent<ProgressCircleController>();
        circle.easeType = ease;
        circle.SetRing(ring);
        circle.SetFill(fill);
        return circle;
    }
    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a float error in the division cannot
        // drop one: 0.1 s gives about 6.5, cut to 6 frames.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            engine.Step(kFrame);
    }
    float RingScale() const { return ring->GetTransform().GetLocalScale().x; }

    engine::Engine engine;
    engine::SceneObject* root = nullptr;
    engine::SceneObject* ring = nullptr;
    ProgressDisc* fill = nullptr;
};

TEST_F(ProgressCircleControllerTest, TheFillClosesAsTheEasedProgressGrows) {
    struct Case {
        float progress;
        engine::Ease ease;
        float endAngle;
    };
    // The end angle is 360 * (1 - eased progress), held between 0 and 359: 0.25 gives 270, an
    // empty circle stops at 359, and 1.5 shows the same as 1. InQuad squares its input, so 0.5
    // becomes 0.25 and lands on 270 as well.
    const Case cases[] = {
        {0.0f, engine::Ease::Linear, 359.0f}, {0.25f, engine::Ease::Linear, 270.0f},
        {0.5f, engine::Ease::Linear, 180.0f}, {1.0f, engine::Ease::Linear, 0.0f},
        {1.5f, engine::Ease::Linear, 0.0f},   {0.5f, engine::Ease::InQuad, 270.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.progress << " ease " << static_cast<int>(c.ease));
        ProgressCircleController& circle = MakeCircle(c.ease);
        circle.SetProgress(c.progress, true);
        Seconds(kFrame);
        EXPECT_NEAR(fill->EndAngle(), c.endAngle, 1e-3f);
        // The cases share one root, ring and disc, so each controller has to go, with a frame
        // stepped after it, before the next case adds its own.
        engine.GetWorld().Destroy(circle);
        Seconds(kFrame);
    }
}

TEST_F(ProgressCircleControllerTest, TheRingScalesInWhileActiveAndOutAfterwards) {
    ProgressCircleController& circle = MakeCircle();
    circle.SetProgress(0.5f, true);
    // Six frames in, the tween must still be under way; 18 frames later it must have arrived.
    Seconds(0.1f);
    EXPECT_GT(RingScale(), 0.0f);
    EXPECT_LT(RingScale(), 1.0f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(RingScale(), 1.0f);
    EXPECT_NEAR(fill->EndAngle(), 180.0f, 1e-3f);

    circle.SetActive(false);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(RingScale(), 0.0f);
}

// Every redraw starts a new scale tween from where the ring is. A zone that sets the progress every
// frame restarts it every frame: the ring still grows each frame, has not arrived when a single tween
// would have, and gets there with the last tween once the redraws stop.
TEST_F(ProgressCircleControllerTest, TheRingStillScalesInWhenAZoneSetsTheProgressEveryFrame) {
    ProgressCircleController& circle = MakeCircle();
    float previous = RingScale();
    for (int frame = 0; frame < 30; ++frame) {
        circle.SetProgress(frame / 30.0f, true);
        engine.Step(kFrame);
        EXPECT_GT(RingScale(), previous) << "frame " << frame;
        previous = RingScale();
    }
    EXPECT_LT(RingScale(), 1.0f) << "each redraw started the tween over";
    // The last progress set was 29/30, which gives 360 - 348 = 12 degrees: the disc shows each
    // redraw in full while the ring lags behind.
    EXPECT_NEAR(fill->EndAngle(), 360.0f - 29.0f / 30.0f * 360.0f, 1e-3f);
    Seconds(ProgressCircleController::SCALE_SECONDS);
    EXPECT_FLOAT_EQ(RingScale(), 1.0f);
}

TEST_F(ProgressCircleControllerTest, AChangeIsDrawnInTheNextFrameOnly) {
    ProgressCircleController& circle = MakeCircle();
    // Gets the first draw, at progress 0, out of the way, so that the change below is the only one
    // pending.
    Seconds(kFrame);
    circle.SetProgress(0.75f);
    EXPECT_TRUE(circle.IsDirty());
    // The setter has only marked the circle dirty. The next frame redraws it at 360 - 270 = 90 and
    // clears the mark.
    EXPECT_NEAR(fill->EndAngle(), 359.0f, 1e-3f);
    Seconds(kFrame);
    EXPECT_FALSE(circle.IsDirty());
    EXPECT_NEAR(fill->EndAngle(), 90.0f, 1e-3f);
}

TEST(ProgressCircleCreationTest, ACircleFromTheLevelIsDrawnEmptyAndHiddenAtOnce) {
    engine::Engine engine;
    engine::World& world = engine.GetWorld();
    ProgressDisc* fill = nullptr;
    engine::SceneObject* ring = nullptr;
    world.Scenes().RegisterScene(1, "Zone", [&](engine::Scene&) {
        engine::SceneObject& root = world.CreateObject("Circle");
        ring = &world.CreateObject("Ring", &root);
        fill = &world.CreateObject("Fill", ring).AddComponent<ProgressDisc>();
        // An empty circle does not show 45, so reading 359 later proves that the controller has
        // drawn over it.
        fill->SetEndAngle(45.0f);
        auto& circle = root.AddComponent<ProgressCircleController>();
        circle.SetRing(ring);
        circle.SetFill(fill);
    });
    world.Scenes().LoadScene(1);
    // Read before any engine step, so the first draw has to happen while the scene loads.
    EXPECT_NEAR(fill->EndAngle(), 359.0f, 1e-3f);
    for (int i = 0; i < 30; ++i)
        engine.Step(kFrame);
    EXPECT_FLOAT_EQ(ring->GetTransform().GetLocalScale().x, 0.0f);
}

TEST(ProgressDiscTest, TheRendererShowsTheDiscUpToTheEndAngle) {
    engine::Engine engine;
    engine::SceneObject& object = engine.GetWorld().CreateObject("Fill");
    auto& disc = object.AddComponent<ProgressDisc>();
    // The test adds only the disc, so the renderer has to come with it.
    auto* renderer = object.GetComponent<engine::render::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const auto full = renderer->GetMesh();
    disc.SetEndAngle(90.0f);
    const auto quarter = renderer->GetMesh();
    ASSERT_NE(full, nullptr);
    ASSERT_NE(quarter, nullptr);
    // The pointers must differ too: with one mesh changed in place, `full` and `quarter` would be
    // the same object and the triangle counts could not differ.
    EXPECT_NE(full, quarter);
    EXPECT_LT(quarter->TriangleCount(), full->TriangleCount());
}

}  // namespace
}  // namespace crownfield
