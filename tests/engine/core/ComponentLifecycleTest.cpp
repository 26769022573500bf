/*
 * Pins down when the world calls a component's hooks and in what sequence: at scene activation,
 * when objects or components are switched on and off, and when a component is added during an
 * update. HookRecorder components append to a journal local to the test, the test drives the world
 * by hand, and the journal is compared with the expected sequence. The journal is declared before
 * the world so that it outlives the recorders, which still write to it while the world is torn
 * down.
 */
#include <gtest/gtest.h>

#include "HookRecorder.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using testing::HookRecorder;
using Journal = std::vector<std::string>;

// Picks one hook's entries in journal order and cuts them down to their labels. "spawned.start"
// has 13 characters; less 5 for the hook and 1 for the dot, the first 7 remain, "spawned".
Journal Filter(const Journal& journal, const std::string& hook) {
    Journal result;
    for (const auto& entry : journal) {
        if (entry.ends_with("." + hook))
            result.push_back(entry.substr(0, entry.size() - hook.size() - 1));
    }
    return result;
}

TEST(ComponentLifecycle, SceneActivationRunsEachHookForAllComponentsInExecutionOrder) {
    Journal journal;
    World world;
    world.Scenes().RegisterScene(1, "Game", [&](Scene&) {
        SceneObject& a = world.CreateObject("a");
        a.AddComponent<HookRecorder>(&journal, "plain");
        SceneObject& child = world.CreateObject("child", &a);
        child.AddComponent<HookRecorder>(&journal, "manager", ExecutionOrder::Default - 1000);
        SceneObject& b = world.CreateObject("b");
        b.AddComponent<HookRecorder>(&journal, "late", 100);
        b.AddComponent<HookRecorder>(&journal, "second");
        // Hooks are held back until the builder returns, since an order across the whole scene can
        // be kept only once every component exists.
        EXPECT_TRUE(journal.empty()) << "no hook may run while the scene is being built";
    });
    world.Scenes().LoadScene(1);
    world.RunUpdate();

    // Each phase covers every component before the next phase begins. Within a phase the lower
    // order goes first, whatever the place in the hierarchy: "manager" sits on a child yet leads.
    // "plain" and "second" share order 0 and keep their creation order, while "late" with 100
    // comes last although it was added before "second".
    Journal expected = {"manager.awake",  "plain.awake",  "second.awake",  "late.awake",
                        "manager.enable", "plain.enable", "second.enable", "late.enable",
                        "manager.start",  "plain.start",  "second.start",  "late.start",
                        "manager.update", "plain.update", "second.update", "late.update"};
    EXPECT_EQ(journal, expected);
}

TEST(ComponentLifecycle, ComponentsOnInactiveObjectsWaitForActivation) {
    Journal journal;
    World world;
    SceneObject& object = world.CreateObject("sleeper");
    // The object must be inactive before the component is added; on an active object, AddComponent
    // would run awake and enable at once.
    object.SetActive(false);
    object.AddComponent<HookRecorder>(&journal, "c");
    world.RunUpdate();
    EXPECT_TRUE(journal.empty());

    object.SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.awake", "c.enable"}));
    world.RunUpdate();
    object.SetActive(false);
    object.SetActive(true);
    // The second activation brings enable again but no second awake.
    EXPECT_EQ(journal, (Journal{"c.awake", "c.enable", "c.start", "c.update", "c.disable", "c.enable"}));
}

TEST(ComponentLifecycle, DisabledComponentIsCreatedButNotEnabledOrStarted) {
    Journal journal;
    World world;
    SceneObject& object = world.CreateObject("o");
    object.SetActive(false);
    auto& recorder = object.AddComponent<HookRecorder>(&journal, "c");
    // Done while the object is still inactive, so that enable has had no chance to run.
    recorder.SetEnabled(false);
    object.SetActive(true);
    world.RunUpdate();
    // Awake depends on the object being active, enable and start on the component's own flag as
    // well.
    EXPECT_EQ(journal, (Journal{"c.awake"}));

    recorder.SetEnabled(true);
    world.RunUpdate();
    EXPECT_EQ(journal, (Journal{"c.awake", "c.enable", "c.start", "c.update"}));
}

TEST(ComponentLifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        Journal* journal = nullptr;
        bool spawned = false;
        void Update() override {
            // Without this guard another recorder would be added on every update, and the second
            // frame would journal more than one component.
            if (spawned)
                return;
            spawned = true;
            GetObject().AddComponent<HookRecorder>(journal, "spawned");
        }
    };
    Journal journal;
    World world;
    world.CreateObject("o").AddComponent<Spawner>().journal = &journal;
    world.RunUpdate();
    // Awake and enable run inside AddComponent, but start and the first update wait for the next
    // RunUpdate, even though the frame that added the component was still updating.
    EXPECT_EQ(journal, (Journal{"spawned.awake", "spawned.enable"}));
    world.RunUpdate();
    EXPECT_EQ(Filter(journal, "start"), (Journal{"spawned"}));
    EXPECT_EQ(Filter(journal, "update"), (Journal{"spawned"}));
}

TEST(ComponentLifecycle, DeactivatingParentDisablesDescendantsAndQueriesSkipThem) {
    Journal journal;
    World world;
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent);
    child.AddComponent<HookRecorder>(&journal, "child");
    parent.SetActive(false);
    // The child's own flag stays as it was; its state in the hierarchy also takes the parent into
    // account.
    EXPECT_TRUE(child.IsActiveSelf());
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_EQ(Filter(journal, "disable"), (Journal{"child"}));
    EXPECT_TRUE(parent.GetComponentsInChildren<HookRecorder>().empty());
    // Passing true makes a query include components on inactive objects.
    EXPECT_EQ(parent.GetComponentsInChildren<HookRecorder>(true).size(), 1u);
    EXPECT_TRUE(world.FindObjectsOfType<HookRecorder>().empty());
    EXPECT_EQ(world.FindObjectsOfType<HookRecorder>(true).size(), 1u);
}

}  // namespace
}  // namespace engine
