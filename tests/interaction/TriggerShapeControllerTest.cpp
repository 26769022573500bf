/*
 * Moves a hero in and out of a zone's sphere and checks that the ring's scale and the inside flag
 * follow. The fixed time step is set to the frame time, so physics keeps pace with the frames that
 * Seconds() steps. A test places the hero first and steps afterwards, since the zone learns of the
 * move only through those steps.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/physics/SphereVolume.h"
#include "engine/runtime/Engine.h"
#include "interaction/TriggerShapeController.h"

namespace crownfield {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TriggerShapeControllerTest : public ::testing::Test {
protected:
    TriggerShapeControllerTest() {
        engine.GetClock().SetFixedDeltaTime(kFrame);
        engine::World& world = engine.GetWorld();
        hero = &world.CreateObject("Hero");
        hero->SetTag("Player");
        // Far enough away that the hero is outside until a test moves it.
        hero->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        hero->AddComponent<engine::physics::SphereVolume>().SetRadius(0.3f);

        zone = &world.CreateObject("Zone");
        zone->AddComponent<engine::physics::SphereVolume>();
    }

    TriggerShapeController& MakeShape() { return zone->AddComponent<TriggerShapeController>(); }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            engine.Step(kFrame);
    }

    engine::Engine engine;
    // Built from `engine`, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    engine::physics::PhysicsWorld& physics = engine::physics::InstallPhysics(engine);
    engine::SceneObject* hero = nullptr;
    engine::SceneObject* zone = nullptr;
};

// Components are added to a live scene here, so the settings come before creation through a template.
TEST_F(TriggerShapeControllerTest, TheRingGrowsWhileTheHeroIsInsideAndShrinksWhenItLeaves) {
    engine::SceneObject& prototype = engine.GetWorld().CreateTemplate("ShapeTemplate");
    prototype.AddComponent<engine::physics::SphereVolume>();
    engine::SceneObject& prototypeRing = engine.GetWorld().CreateObject("Ring", &prototype);
    auto& settings = prototype.AddComponent<TriggerShapeController>();
    settings.minScale = 0.2f;
    settings.maxScale = 1.5f;
    settings.radius = 2.0f;
    settings.SetRing(&prototypeRing);
    // Carries the settings over to the other objects: the sphere gets radius 2 and the ring shows
    // its largest scale, 1.5.
    settings.ApplySettings();
    EXPECT_FLOAT_EQ(prototypeRing.GetTransform().GetLocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(prototype.GetComponent<engine::physics::SphereVolume>()->GetRadius(), 2.0f);

    engine::SceneObject& shapeObject = engine.GetWorld().Instantiate(prototype);
    // The copy's own ring. The template's ring stands at 1.5, so a copy that kept this scale would
    // fail the 0.2 check below.
    engine::SceneObject& shapeRing = *shapeObject.GetChild(0);
    auto scale = [&] { return shapeRing.GetTransform().GetLocalScale().x; };
    EXPECT_FLOAT_EQ(scale(), 0.2f);  // at minScale at once

    hero->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    // Nine frames catch the ring between its two scales, and 15 more bring it to the larger one.
    Seconds(0.15f);
    EXPECT_GT(scale(), 0.2f);
    EXPECT_LT(scale(), 1.5f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(scale(), 1.5f);

    hero->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(scale(), 0.2f);
}

TEST_F(TriggerShapeControllerTest, OnlyTheHeroCountsAsInside) {
    auto& shape = MakeShape();
    // Left where it is created, like the zone, so the two overlap from the start; only the
    // "Player" tag is missing.
    engine::SceneObject& worker = engine.GetWorld().CreateObject("Worker");
    worker.AddComponent<engine::physics::SphereVolume>().SetRadius(0.3f);
    Seconds(0.1f);
    EXPECT_FALSE(shape.IsInside());

    hero->GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    Seconds(0.1f);
    EXPECT_TRUE(shape.IsInside());
    // The worker's leaving must not clear the flag while the hero is still inside.
    worker.GetTransform().SetPosition({10.0f, 0.0f, 5.0f});
    Seconds(0.1f);
    EXPECT_TRUE(shape.IsInside());
}

}  // namespace
}  // namespace crownfield
