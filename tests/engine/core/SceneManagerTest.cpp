/*
 * Tests loading and unloading scenes by build index. The fixture registers two builders that each
 * make one named object with a recorder, and the tests tell from names, journal and scene count
 * which scenes exist. Asynchronous operations move on only when Update is called, and destroyed
 * objects are gone for good after FlushDestroyed.
 */
#include <gtest/gtest.h>

#include "HookRecorder.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using testing::HookRecorder;
using Journal = std::vector<std::string>;

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registering does not build anything; the builder runs when the scene is activated.
        world.Scenes().RegisterScene(0, "Loading", [this](Scene&) {
            world.CreateObject("loader").AddComponent<HookRecorder>(&journal, "loading");
        });
        world.Scenes().RegisterScene(1, "Game", [this](Scene&) {
            world.CreateObject("hero").AddComponent<HookRecorder>(&journal, "game");
        });
    }
    // Declared before the world and so destroyed after it: the recorders still write here while
    // the world goes down.
    Journal journal;
    World world;
};

TEST_F(SceneManagerTest, HeldAsyncLoadStopsAtNinetyPercentAndBuildsOnlyWhenAllowed) {
    world.Scenes().LoadScene(0);
    auto load = world.Scenes().LoadSceneAsync(1, LoadSceneMode::Additive);
    ASSERT_NE(load, nullptr);
    // Must come before the first update, or the load could run through to activation.
    load->SetAllowSceneActivation(false);
    // However many updates pass, a held load stays at 0.9 and is not done.
    for (int frame = 0; frame < 5; ++frame)
        world.Scenes().Update();
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(world.FindObjectByName("hero"), nullptr) << "nothing of the scene exists before activation";

    bool completed = false;
    // Adding the listener this late still works, because completion comes with the next Update.
    load->onCompleted.AddListener([&](AsyncOperation&) { completed = true; });
    load->SetAllowSceneActivation(true);
    world.Scenes().Update();
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_NE(world.FindObjectByName("hero"), nullptr);
    // The additive load leaves the first scene in place, so both count.
    EXPECT_EQ(world.Scenes().SceneCount(), 2u);
}

TEST_F(SceneManagerTest, UnloadDestroysTheScenesObjects) {
    world.Scenes().LoadScene(0);
    world.Scenes().LoadScene(1, LoadSceneMode::Additive);
    auto unload = world.Scenes().UnloadSceneAsync(0);
    ASSERT_NE(unload, nullptr);
    // The unload is carried out by this update; the flush after it runs the destroy hooks.
    world.Scenes().Update();
    world.FlushDestroyed();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(world.Scenes().GetSceneByBuildIndex(0), nullptr);
    EXPECT_EQ(world.FindObjectByName("loader"), nullptr);
    // Scene 1 is the one left, and so the active one.
    EXPECT_EQ(world.Scenes().GetActiveScene()->GetBuildIndex(), 1);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "loading.destroy"), journal.end());
}

TEST_F(SceneManagerTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    world.Scenes().LoadScene(0);
    SceneObject& keeper = world.CreateObject("keeper");
    world.Scenes().KeepAcrossLoads(keeper);
    world.Scenes().LoadScene(1, LoadSceneMode::Single);
    world.FlushDestroyed();
    EXPECT_EQ(world.FindObjectByName("loader"), nullptr);
    // Comparing addresses shows that the very same object survived and was not made anew.
    EXPECT_EQ(world.FindObjectByName("keeper"), &keeper);
    EXPECT_EQ(world.Scenes().GetActiveScene()->GetBuildIndex(), 1);
}

TEST_F(SceneManagerTest, UnknownBuildIndexIsRefused) {
    // No builder was registered under 7. The calls report that by returning null.
    EXPECT_EQ(world.Scenes().LoadScene(7), nullptr);
    EXPECT_EQ(world.Scenes().LoadSceneAsync(7), nullptr);
    EXPECT_EQ(world.Scenes().UnloadSceneAsync(7), nullptr);
}

}  // namespace
}  // namespace engine
