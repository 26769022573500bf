/*
 * Checks how a carried amount becomes the uniform scale of a backpack object, both at once and
 * through a tween. The fixture puts the controller on a hero and hands it a child object; the
 * tests set the scale limits, call UpdateBackpack and read the child's local scale back. The
 * instant path must have its result before the call returns, so that test steps no frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "player/BackpackController.h"

namespace crownfield {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Backpack : public ::testing::Test {
protected:
    Backpack() {
        engine::SceneObject& hero = engine.GetWorld().CreateObject("Hero");
        bag = &engine.GetWorld().CreateObject("Backpack", &hero);
        controller = &hero.AddComponent<BackpackController>();
        controller->SetBackpack(bag);
    }

    float Scale() const { return bag->GetTransform().GetLocalScale().x; }

    engine::Engine engine;
    engine::SceneObject* bag = nullptr;
    BackpackController* controller = nullptr;
};

TEST_F(Backpack, TheScaleGrowsWithTheAmountUpToTheLargest) {
    struct Case {
        float minScale, maxScale, maxAmount;
        float amount;
        float scale;
    };
    // In the first row 250 of 1000 is a quarter of the way, so the scale is 1 + 0.25 * (2 - 1) =
    // 1.25. Amounts outside the range are clamped: 5000 gives the largest scale and -40 the
    // smallest.
    const std::vector<Case> cases = {
        {1.0f, 2.0f, 1000.0f, 250.0f, 1.25f},
        {1.0f, 2.0f, 1000.0f, 1000.0f, 2.0f},
        {1.0f, 2.0f, 1000.0f, 5000.0f, 2.0f},
        {1.0f, 2.0f, 1000.0f, -40.0f, 1.0f},
        {1.0f, 1.0f, 1000.0f, 600.0f, 1.0f},
        {0.5f, 1.5f, 200.0f, 100.0f, 1.0f},
        // Nothing to grow towards: the backpack is as large as it gets.
        {1.0f, 2.0f, 0.0f, 100.0f, 2.0f},
        {1.0f, 2.0f, -5.0f, 0.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.maxAmount) + " " + ::testing::PrintToString(c.amount));
        controller->backpackMinScale = c.minScale;
        controller->backpackMaxScale = c.maxScale;
        controller->backpackMaxAmount = c.maxAmount;
        controller->UpdateBackpack(c.amount, true);
        EXPECT_FLOAT_EQ(Scale(), c.scale);
        EXPECT_EQ(bag->GetTransform().GetLocalScale(), (engine::Vector3{c.scale, c.scale, c.scale}));
    }
}

TEST_F(Backpack, WithoutInstantTheScaleTweensThereInAThirdOfASecond) {
    controller->backpackMaxScale = 2.0f;
    controller->UpdateBackpack(500.0f, false);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // Nine frames are 0.15 s, inside the tween, and the eleven below bring it to 20 frames, 0.333
    // s, where the target of 1.5 must be reached.
    for (int frame = 0; frame < 9; ++frame)
        engine.Step(kFrame);
    EXPECT_GT(Scale(), 1.0f);
    EXPECT_LT(Scale(), 1.5f);
    for (int frame = 0; frame < 11; ++frame)
        engine.Step(kFrame);
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
}

}  // namespace
}  // namespace crownfield
