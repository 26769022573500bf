/*
 * Checks that destruction happens in two stages. Destroy takes its target out of use at once:
 * disable runs, handles go dead and queries stop finding it. FlushDestroyed later runs the destroy
 * hook and releases the memory. Delayed, repeated and re-entrant calls, and the end of the world
 * itself, are checked against the same rule.
 */
#include <gtest/gtest.h>

#include "HookRecorder.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using testing::HookRecorder;
using Journal = std::vector<std::string>;

TEST(Destroy, ObjectIsDetachedAndDeadAtOnceAndFreedAtFrameEnd) {
    Journal journal;
    World world;
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent);
    auto& recorder = child.AddComponent<HookRecorder>(&journal, "c");
    Handle<SceneObject> childHandle(&child);
    Handle<HookRecorder> componentHandle(&recorder);
    size_t objectsBefore = world.ObjectCount();

    world.Destroy(child);

    EXPECT_FALSE(childHandle.IsAlive());
    EXPECT_EQ(componentHandle.Get(), nullptr);
    EXPECT_TRUE(parent.GetChildren().empty());
    // There is no start entry because no update ran before the destruction.
    EXPECT_EQ(journal, (Journal{"c.awake", "c.enable", "c.disable"}));
    EXPECT_EQ(world.ObjectCount(), objectsBefore) << "memory is released only at the end of the frame";

    world.FlushDestroyed();
    EXPECT_EQ(journal.back(), "c.destroy");
    EXPECT_EQ(world.ObjectCount(), objectsBefore - 1);
}

TEST(Destroy, DestroyedComponentNoLongerUpdatesOrAppearsInQueries) {
    Journal journal;
    World world;
    SceneObject& object = world.CreateObject("o");
    auto& recorder = object.AddComponent<HookRecorder>(&journal, "c");
    world.RunUpdate();
    world.Destroy(recorder);
    EXPECT_EQ(object.GetComponent<HookRecorder>(), nullptr);
    // An update after the destruction must add nothing to the journal, although the component has
    // not been flushed yet.
    world.RunUpdate();
    world.FlushDestroyed();
    EXPECT_EQ(journal, (Journal{"c.awake", "c.enable", "c.start", "c.update", "c.disable", "c.destroy"}));
    EXPECT_TRUE(object.GetAllComponents().empty());
}

TEST(Destroy, DelayedDestroyWaitsForGameTime) {
    World world;
    SceneObject& object = world.CreateObject("o");
    Handle<SceneObject> handle(&object);
    world.Destroy(object, 1.0f);
    // The delay counts the time handed in here: 0.6 is short of 1.0, and the second step brings it
    // to 1.2, past the limit.
    world.AdvanceDelayedDestroys(0.6f);
    EXPECT_TRUE(handle.IsAlive());
    world.AdvanceDelayedDestroys(0.6f);
    EXPECT_FALSE(handle.IsAlive());
}

TEST(Destroy, DestroyingTwiceOrFromOnDisableIsHarmless) {
    // Destroying the object runs this hook, which asks for the same destruction again while the
    // first call is still under way.
    struct SelfDestroyer : Component {
        void OnDisable() override { GetWorld().Destroy(GetObject()); }
    };
    World world;
    SceneObject& object = world.CreateObject("o");
    object.AddComponent<SelfDestroyer>();
    world.Destroy(object);
    // The reference can still be used here because the memory is not released before the flush.
    world.Destroy(object);
    world.FlushDestroyed();
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(Destroy, WorldTeardownRunsDestroyHooks) {
    Journal journal;
    {
        // The inner scope ends the world while the journal outside it can still be read. Nothing
        // was flushed, so the teardown itself has to run disable and destroy.
        World world;
        world.CreateObject("o").AddComponent<HookRecorder>(&journal, "c");
    }
    EXPECT_EQ(journal, (Journal{"c.awake", "c.enable", "c.disable", "c.destroy"}));
}

}  // namespace
}  // namespace engine
