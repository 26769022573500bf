/*
 * Checks when a lying piece can first be collected, how it flies to its collector and where it
 * lands. The fixture's collector calls Collect from its trigger callback and keeps the returned
 * tween handle in `flight`, so the tests mostly let frames pass and then read the piece and that
 * handle. Every test waits first, because the piece ignores touches for its first second.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/physics/SphereVolume.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TweenHandle.h"
#include "resources/CollectibleController.h"

namespace crownfield {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A piece lying at the origin, and a collector beside it that pulls in every piece it touches.
class CollectibleControllerTest : public ::testing::Test {
protected:
    CollectibleControllerTest() {
        // The fixed step is as long as the frame that Seconds() feeds in, so at normal speed the
        // two advance together.
        engine.GetClock().SetFixedDeltaTime(kFrame);
        engine::World& world = engine.GetWorld();
        engine::SceneObject& pieceObject = world.CreateObject("Coin");
        pieceObject.SetTag(CollectibleController::TAG);
        pieceObject.AddComponent<engine::physics::SphereVolume>().SetRadius(0.2f);
        piece = &pieceObject.AddComponent<CollectibleController>();

        collector = &world.CreateObject("Collector");
        collector->GetTransform().SetPosition({0.5f, 1.0f, 0.0f});
        auto& reach = collector->AddComponent<engine::physics::SphereVolume>();
        reach.SetRadius(0.5f);
        reach.onTriggerEnter.AddListener([this](engine::physics::TriggerVolume& other) {
            if (auto* touched = other.GetObject().GetComponent<CollectibleController>())
                flight = touched->Collect(*collector);
        });
    }

    void Seconds(float realSeconds) {
        // Adding 0.5 rounds to the nearest whole frame; the plain cast would drop one whenever the
        // division falls just short. 0.2 s gives 12 frames, 0.12 s (7.2 frames) gives 7.
        for (int i = 0; i < static_cast<int>(realSeconds / kFrame + 0.5f); ++i)
            engine.Step(kFrame);
    }
    engine::Vector3 PiecePosition() const { return piece->GetTransform().GetPosition(); }
    static void ExpectAt(const engine::Vector3& actual, const engine::Vector3& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f);
        EXPECT_NEAR(actual.y, expected.y, 1e-5f);
        EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    }

    engine::Engine engine;
    engine::physics::PhysicsWorld& physics = engine::physics::InstallPhysics(engine);
    CollectibleController* piece = nullptr;
    engine::SceneObject* collector = nullptr;
    engine::TweenHandle flight;
};

TEST_F(CollectibleControllerTest, APieceCannotBeTouchedForItsFirstSecondOfRealTime) {
    // The game at speed 10, as the idle manager sets it: ten seconds of game time in the first real second.
    engine.GetClock().SetGameTimeScale(10.0f);
    engine.Tweens().SetTimeScale(10.0f);
    // 54 real frames are 9 s of game time, so a delay counted in scaled time would be over by now
    // and the checks would fail.
    Seconds(0.9f);
    EXPECT_FALSE(piece->Collected());
    EXPECT_FALSE(piece->GetObject().GetComponent<engine::physics::SphereVolume>()->IsEnabled());
    Seconds(0.2f);
    EXPECT_TRUE(piece->Collected());
}

TEST_F(CollectibleControllerTest, ATouchedPieceFliesIntoTheCollectorWithinAFewTenthsOfASecond) {
    Seconds(1.05f);
    ASSERT_TRUE(piece->Collected());
    ASSERT_TRUE(flight.IsActive());
    bool landed = false;
    flight.OnComplete([&] { landed = true; });

    // 12 frames are too few to land and 7 more are enough, which puts the flight between 0.2 s and
    // about 0.32 s.
    Seconds(0.2f);
    EXPECT_FALSE(landed);
    EXPECT_GT(engine::Vector3::Distance(PiecePosition(), collector->GetTransform().GetPosition()), 0.01f);
    Seconds(0.12f);
    EXPECT_TRUE(landed);
    ExpectAt(PiecePosition(), collector->GetTransform().GetPosition());
}

TEST_F(CollectibleControllerTest, TheFlightEndsOnTheTargetWhereverItWalkedMeanwhile) {
    Seconds(1.05f);
    ASSERT_TRUE(piece->Collected());
    Seconds(0.1f);
    collector->GetTransform().SetPosition({3.0f, 1.0f, -2.0f});
    Seconds(0.3f);
    ExpectAt(PiecePosition(), {3.0f, 1.0f, -2.0f});
}

TEST_F(CollectibleControllerTest, ATargetDestroyedOnTheWayLeavesThePieceWhereTheTargetWasLastSeen) {
    Seconds(1.05f);
    ASSERT_TRUE(piece->Collected());
    collector->GetTransform().SetPosition({2.0f, 1.0f, 0.0f});
    // These six frames let the flight see the new position before the target goes; without them
    // the last seen place would still be (0.5, 1, 0).
    Seconds(0.1f);
    engine.GetWorld().Destroy(*collector);
    bool landed = false;
    flight.OnComplete([&] { landed = true; });
    Seconds(0.3f);
    EXPECT_TRUE(landed);
    ExpectAt(PiecePosition(), {2.0f, 1.0f, 0.0f});
}

TEST_F(CollectibleControllerTest, ASecondCollectDoesNothing) {
    Seconds(1.05f);
    ASSERT_TRUE(piece->Collected());
    engine::SceneObject& other = engine.GetWorld().CreateObject("OtherCollector");
    other.GetTransform().SetPosition({-4.0f, 0.0f, 0.0f});
    // The first flight is still under way here. The inactive handle means no second one began, and
    // the end position shows that the first kept its target.
    EXPECT_FALSE(piece->Collect(other).IsActive());
    Seconds(0.35f);
    ExpectAt(PiecePosition(), collector->GetTransform().GetPosition());
}

}  // namespace
}  // namespace crownfield
