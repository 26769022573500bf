/*
 * Runs a zone and its circle on one object and checks that the circle's progress follows the
 * zone's speed-up. Interact() starts a stay, stepping frames moves it along, and EndInteraction()
 * has the circle inactive and empty one frame later.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "interaction/ProgressCircleController.h"
#include "interaction/ProgressZoneController.h"

namespace crownfield {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(ProgressZoneControllerTest, TheCircleShowsTheSpeedUpWhileTheZoneRuns) {
    engine::Engine engine;
    engine::SceneObject& object = engine.GetWorld().CreateObject("Zone");
    auto& circle = object.AddComponent<ProgressCircleController>();
    auto& zone = object.AddComponent<ProgressZoneController>();
    zone.SetCircle(&circle);
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i)
            engine.Step(kFrame);
    };

    zone.Interact();
    frames(3);
    EXPECT_TRUE(circle.Active());
    EXPECT_FLOAT_EQ(circle.Progress(), 0.0f) << "the first stay starts below the range; shown as nothing";
    // About a second and a half in, steps have been taken, but full speed, which would show as 1,
    // is still ahead.
    frames(90);
    EXPECT_GT(circle.Progress(), 0.3f);
    EXPECT_LT(circle.Progress(), 1.0f);
    EXPECT_GT(zone.StepCount(), 0);

    zone.EndInteraction();
    frames(1);
    EXPECT_FALSE(circle.Active());
    EXPECT_FLOAT_EQ(circle.Progress(), 0.0f);
}

}  // namespace
}  // namespace crownfield
