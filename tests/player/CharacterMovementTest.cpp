/*
 * Measures how joystick input becomes motion of the hero: speed, direction, the turning of the
 * body and the slide along a wall. The fixture ties physics steps to frames and sets a known walk
 * speed, so distances follow from frame counts. The tests press, drag and step the scene, then
 * compare positions or the body's forward direction. The finger stays down until Release, so the
 * input goes on through the steps between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HeroScene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BlockerVolume.h"

namespace crownfield {
namespace {

using testing::HeroScene;

class Movement : public ::testing::Test {
protected:
    void SetUp() override {
        scene.OnePhysicsStepAFrame();
        // Next to no smoothing, so the joystick's output settles within the two frames that
        // VelocityWhileHolding waits before it measures.
        scene.joystick->smoothing = 0.0001f;
        scene.player->walkSpeed = 3.0f;
    }

    // The hero's average velocity over one second with the finger held at `offset`.
    engine::Vector3 VelocityWhileHolding(engine::Vector2 offset) {
        scene.Press(HeroScene::kDragStart);
        scene.DragTo(HeroScene::kDragStart + offset);
        scene.Step(2);  // the output has caught up
        const engine::Vector3 from = scene.HeroPosition();
        scene.Step(60);
        // Sixty frames are one second, so the distance covered is also the velocity in units per
        // second.
        const engine::Vector3 velocity = scene.HeroPosition() - from;
        scene.Release(HeroScene::kDragStart + offset);
        // The pause lets the hero come to rest, so the next row of a table does not start with
        // speed left over from this one.
        scene.StepSeconds(0.2f);
        return velocity;
    }

    HeroScene scene;
};

TEST_F(Movement, TheInputMovesTheHeroAtTheWalkSpeedWithDiagonalsLimited) {
    struct Case {
        engine::Vector2 offset;
        bool limitDiagonal;
        engine::Vector3 velocity;
    };
    // An offset of 500 gives full input. For {300, 400} that is 0.6 and 0.8; with the limit on, x
    // becomes 0.6 * 3 * 0.7071 = 1.27 and z 1.70. The 1000 in the first row is cut to full input,
    // and input along a single axis is not reduced by the limit.
    const std::vector<Case> cases = {
        {{1000.0f, 0.0f}, true, {3.0f, 0.0f, 0.0f}},
        {{0.0f, -500.0f}, true, {0.0f, 0.0f, -3.0f}},
        {{300.0f, 400.0f}, true, {0.6f * 3.0f * 0.7071f, 0.0f, 0.8f * 3.0f * 0.7071f}},
        {{300.0f, 400.0f}, false, {0.6f * 3.0f, 0.0f, 0.8f * 3.0f}},
        {{-150.0f, 0.0f}, true, {-0.3f * 3.0f, 0.0f, 0.0f}},
    };
    scene.Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.offset.x) + ", " + ::testing::PrintToString(c.offset.y));
        scene.movement->SetLimitDiagonalSpeed(c.limitDiagonal);
        const engine::Vector3 velocity = VelocityWhileHolding(c.offset);
        EXPECT_NEAR(velocity.x, c.velocity.x, 0.01f);
        EXPECT_NEAR(velocity.y, 0.0f, 1e-5f);
        EXPECT_NEAR(velocity.z, c.velocity.z, 0.01f);
    }
}

TEST_F(Movement, TheInputFollowsTheHerosOwnAxes) {
    scene.hero->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    scene.Start();
    const engine::Vector3 velocity = VelocityWhileHolding({1000.0f, 0.0f});
    EXPECT_NEAR(velocity.x, 0.0f, 0.01f);
    EXPECT_NEAR(velocity.z, -3.0f, 0.01f) << "the hero's right is the world's -z";
}

TEST_F(Movement, TheBodyTurnsTowardsTheMotionAndKeepsItsHeading) {
    scene.Start();
    scene.Press(HeroScene::kDragStart);
    scene.DragTo(HeroScene::kDragStart + engine::Vector2{1000.0f, 0.0f});
    scene.Step();
    // The dot product of two unit vectors is 1 when the body faces exactly along the motion, so a
    // value below 0.9 shows that the turn is still going on.
    const float firstTurn =
        engine::Vector3::Dot(scene.body->GetTransform().Forward(), engine::Vector3::Right());
    EXPECT_LT(firstTurn, 0.9f) << "the body turns smoothly, not at once";
    scene.Step(30);
    EXPECT_NEAR(engine::Vector3::Dot(scene.body->GetTransform().Forward(), engine::Vector3::Right()), 1.0f,
                1e-3f);

    scene.Release(HeroScene::kDragStart + engine::Vector2{1000.0f, 0.0f});
    scene.StepSeconds(2.0f);
    EXPECT_NEAR(engine::Vector3::Dot(scene.body->GetTransform().Forward(), engine::Vector3::Right()), 1.0f,
                1e-3f)
        << "the hero keeps its last heading after it stops";
}

TEST_F(Movement, ABlockerStopsTheHeroButNotTheSlideAlongIt) {
    engine::SceneObject& wall = scene.Object("Wall");
    wall.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    wall.AddComponent<engine::physics::BlockerVolume>().SetSize({1.0f, 10.0f, 100.0f});
    scene.Start();
    scene.movement->SetLimitDiagonalSpeed(false);
    scene.Press(HeroScene::kDragStart);
    scene.DragTo(HeroScene::kDragStart + engine::Vector2{400.0f, 300.0f});
    scene.StepSeconds(3.0f);
    // The wall's near face is at 5 - 0.5 = 4.5, and less the radius of 1.5 the hero's centre stops
    // at 3. Unblocked, input of 0.8 at speed 3 would carry it about 7 units in the three seconds.
    EXPECT_LT(scene.HeroPosition().x, 5.0f - 0.5f - HeroScene::kRadius + 0.01f)
        << "the wall's face less the mover's radius";
    EXPECT_GT(scene.HeroPosition().z, 3.0f) << "the hero slides on along the wall";
}

}  // namespace
}  // namespace crownfield
