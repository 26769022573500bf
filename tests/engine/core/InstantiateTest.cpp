/*
 * Checks what a copy made by Instantiate shares with its original and which hooks run during the
 * call. Values and containers become the copy's own, and handles and listener ties that point
 * inside the original are moved to the matching objects of the copy. Templates made with
 * CreateTemplate run no hooks and stay out of scene queries, while their copies come alive inside
 * the call.
 */
#include <gtest/gtest.h>

#include "HookRecorder.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using testing::HookRecorder;
using Journal = std::vector<std::string>;

struct Settings : Component {
    float speed = 1.0f;
    std::vector<int> levels;
    Handle<SceneObject> part;     // points inside the template
    Handle<SceneObject> outside;  // points elsewhere in the scene
    Event<> onHit;
};

TEST(Instantiate, CopiesAreIndependentAndInnerReferencesPointIntoTheCopy) {
    World world;
    SceneObject& outside = world.CreateObject("outside");
    SceneObject& prefab = world.CreateTemplate("soldier");
    SceneObject& part = world.CreateObject("weapon", &prefab);
    auto& settings = prefab.AddComponent<Settings>();
    settings.speed = 3.0f;
    settings.levels = {1, 2};
    settings.part = &part;
    settings.outside = &outside;
    int hits = 0;
    // The listener lives as long as the template's weapon. The counter is captured by reference,
    // so a copied listener would count into the same `hits`.
    settings.onHit.AddListener(part.GetLifetime(), [&] { ++hits; });

    SceneObject& copy = world.Instantiate(prefab);
    auto* copied = copy.GetComponent<Settings>();
    ASSERT_NE(copied, nullptr);
    // The copy is changed after it was made, so any storage shared with the template would show up
    // in the template's values.
    copied->speed = 5.0f;
    copied->levels.push_back(3);
    EXPECT_FLOAT_EQ(settings.speed, 3.0f);
    EXPECT_EQ(settings.levels.size(), 2u);

    ASSERT_TRUE(copied->part.IsAlive());
    // The handle to the inner object now names the copy's own weapon, while the handle to the
    // object outside still names the same one.
    EXPECT_EQ(copied->part.Get(), copy.FindChild("weapon"));
    EXPECT_EQ(copied->outside.Get(), &outside);

    // The copied listener is tied to the copy's part, not the template's.
    world.Destroy(*copy.FindChild("weapon"));
    copied->onHit.Invoke();
    settings.onHit.Invoke();
    // Just the template's listener counts. If the copied one were still tied to the template's
    // weapon, the result would be 2.
    EXPECT_EQ(hits, 1);
}

TEST(Instantiate, HooksOfTheCopyRunInsideTheCallAndTemplatesStaySilent) {
    Journal journal;
    World world;
    SceneObject& prefab = world.CreateTemplate("prefab");
    prefab.AddComponent<HookRecorder>(&journal, "root");
    // Order -5 puts the child's hooks before the root's, so the expected sequence cannot come from
    // tree order.
    world.CreateObject("child", &prefab).AddComponent<HookRecorder>(&journal, "child", -5);
    world.RunUpdate();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(world.FindObjectsOfType<HookRecorder>(true).empty()) << "templates are outside the scenes";

    SceneObject& parent = world.CreateObject("parent");
    SceneObject& copy = world.Instantiate(prefab, Vector3{1.0f, 2.0f, 3.0f}, Quaternion::Identity(), &parent);
    // Awake runs for the whole copy before the first enable. Start is missing because no update
    // follows.
    EXPECT_EQ(journal, (Journal{"child.awake", "root.awake", "child.enable", "root.enable"}));
    EXPECT_EQ(copy.GetParent(), &parent);
    EXPECT_FLOAT_EQ(copy.GetTransform().GetPosition().y, 2.0f);
}

TEST(Instantiate, InactiveTemplateRootGivesInactiveCopy) {
    Journal journal;
    World world;
    SceneObject& original = world.CreateObject("original");
    original.AddComponent<HookRecorder>(&journal, "c");
    original.SetActive(false);
    // Drops the original's own awake, enable and disable, so that whatever is in the journal later
    // must come from the copy.
    journal.clear();
    SceneObject& copy = world.Instantiate(original);
    EXPECT_FALSE(copy.IsActiveSelf());
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace engine
