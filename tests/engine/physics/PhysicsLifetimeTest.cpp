/*
 * Checks what becomes of colliders and trigger listeners when the physics world or the whole
 * engine goes away, and that a template stays out of physics while its copies join. The journals
 * record each report, so a test can clear one, make a change and see who was told.
 */
#include <memory>

#include "PhysicsTestScene.h"
#include "engine/core/Handle.h"

namespace engine::physics::test {
namespace {

TEST(PhysicsLifetime, CollidersOutliveTheirPhysicsWorldAndJoinTheNextOne) {
    Engine engine;
    Journal journal;
    World& world = engine.GetWorld();
    // Held by pointer so that it can be destroyed in mid-test while the world and its colliders
    // live on.
    auto physics = std::make_unique<PhysicsWorld>(world);
    SceneObject& zone = world.CreateObject("Zone");
    zone.AddComponent<TriggerJournal>(&journal);
    auto& zoneVolume = zone.AddComponent<SphereVolume>();
    SceneObject& hero = world.CreateObject("Hero");
    hero.AddComponent<TriggerJournal>(&journal);
    auto& heroVolume = hero.AddComponent<SphereVolume>();
    physics->Step(0.02f);
    ASSERT_EQ(journal.size(), 2u);

    heroVolume.SetEnabled(false);  // a leave is waiting when the world goes
    physics.reset();
    EXPECT_FALSE(zoneVolume.IsRegistered());
    EXPECT_EQ(world.GetServices().Find<PhysicsWorld>(), nullptr);
    // With no physics world to join, enabling, resizing and stepping must still go through.
    heroVolume.SetEnabled(true);
    zoneVolume.SetRadius(2.0f);
    engine.Step(0.02f);

    // A world made after the level adopts what is enabled and starts afresh.
    journal.clear();
    PhysicsWorld next(world);
    EXPECT_EQ(next.ColliderCount(), 2u);
    next.Step(0.02f);
    // Both enters are told again, so nothing of the earlier overlap is carried over.
    EXPECT_EQ(journal, (Journal{"Zone enter Hero", "Hero enter Zone"}));

    world.Destroy(hero);
    engine.Step(0.02f);
    EXPECT_EQ(next.ColliderCount(), 1u);
}

TEST(PhysicsLifetime, TearingDownTheEngineTellsNoDeadListener) {
    // Stands outside the engine's scope because the components write through a pointer to it and
    // it is read after they are gone.
    Journal journal;
    {
        Engine engine;
        PhysicsWorld& physics = InstallPhysics(engine);
        for (const char* name : {"A", "B", "C"}) {
            SceneObject& object = engine.GetWorld().CreateObject(name);
            object.AddComponent<TriggerJournal>(&journal);
            object.AddComponent<SphereVolume>();
        }
        engine.Step(0.02f);
        // Three spheres in one place make three pairs, each heard by both sides, hence 6; the pair
        // count below also holds one entry per direction.
        ASSERT_EQ(journal.size(), 6u);
        ASSERT_EQ(physics.TriggerPairCount(), 6u);
        journal.clear();
    }
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsScene, TemplatesStayOutUntilCopiedAndCopiesStartFresh) {
    SceneObject& coin = GetWorld().CreateTemplate("Coin");
    coin.AddComponent<TriggerJournal>(&journal);
    auto& volume = coin.AddComponent<SphereVolume>();
    volume.SetRadius(0.3f);
    int templateEnters = 0;
    volume.onTriggerEnter.AddListener([&](TriggerVolume&) { ++templateEnters; });
    Sphere("Zone", {0, 0, 0}, 1.0f);
    // Only the zone has joined; the template's volume is not counted.
    EXPECT_EQ(physics.ColliderCount(), 1u);

    SceneObject& copy = GetWorld().Instantiate(coin, {0.5f, 0, 0}, Quaternion::Identity());
    EXPECT_EQ(physics.ColliderCount(), 2u);
    EXPECT_FALSE(volume.IsRegistered());
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"Zone enter Coin", "Coin enter Zone"}));
    EXPECT_EQ(templateEnters, 1) << "the copy carries the template's listeners";
    EXPECT_FLOAT_EQ(copy.GetComponent<SphereVolume>()->GetRadius(), 0.3f);
}

}  // namespace
}  // namespace engine::physics::test
