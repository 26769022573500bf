/*
 * Follows navigation agents through joining, leaving and rejoining the walkable surface. Tiles are
 * removed and put back, agents are warped, moved by hand, disabled, destroyed and copied from
 * templates, and the crowd is filled to its limit. An agent off the surface keeps its component
 * but refuses destinations until it is back on. Some changes take effect at once and others need a
 * step of the engine, and the tests show which by where they call Step. The last two run without a
 * navigation system, either from the start or after it is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "NavigationTestScene.h"

namespace engine::navigation {
namespace {

class AgentOnField : public ::testing::Test {
protected:
    // The tiles exist before a test spawns anything, so agents can join the surface as soon as
    // they appear.
    void SetUp() override { scene.AddField(3, 3); }

    NavigationScene scene;
    // Lies on tile (1, 1), the one the tests take away.
    const Vector3 centre{15.0f, 0.0f, 15.0f};
};

TEST_F(AgentOnField, AgentOnARemovedTileIsOffTheSurface) {
    NavigationAgent& agent = scene.SpawnAgent(centre);
    ASSERT_TRUE(agent.SetDestination({18.0f, 0.0f, 18.0f}));
    scene.Step();
    ASSERT_TRUE(agent.IsOnSurface());

    scene.Surface().RemoveTile(1, 1);
    // The agent learns of the missing tile during a step, and the checks that follow rely on that.
    scene.StepFrames(5);
    EXPECT_FALSE(agent.IsOnSurface());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Velocity(), Vector3{});
    EXPECT_FALSE(agent.SetDestination({5.0f, 0.0f, 5.0f}));
    const Vector3 strandedAt = PositionOf(agent);
    scene.StepFrames(30);
    EXPECT_EQ(PositionOf(agent), strandedAt) << "stays where it was left";
    // A stranded agent still counts as an agent of the system; only the count of agents on the
    // surface drops.
    EXPECT_EQ(scene.navigation.AgentCount(), 1u);
    EXPECT_EQ(scene.navigation.AgentsOnSurface(), 0u);

    scene.Surface().AddTile(1, 1);
    // No warp is needed: once the tile is back, a step puts the waiting agent on it again.
    scene.Step();
    EXPECT_TRUE(agent.IsOnSurface()) << "back once its tile is";
    EXPECT_TRUE(agent.SetDestination({5.0f, 0.0f, 5.0f}));
}

TEST_F(AgentOnField, AgentsOnNeighbouringTilesWalkOnWhenATileIsRemoved) {
    // Start and destination share z = 25, so the agent has a straight way that does not cross the
    // removed tile in the middle.
    NavigationAgent& agent = scene.SpawnAgent({5.0f, 0.0f, 25.0f});
    const Vector3 destination{25.0f, 0.0f, 25.0f};
    ASSERT_TRUE(agent.SetDestination(destination));
    scene.StepFrames(30);
    scene.Surface().RemoveTile(1, 1);  // rebuilds the tiles the agent walks on
    ASSERT_TRUE(scene.StepUntil([&] { return NavigationScene::HasArrived(agent); }, 60 * 10));
    EXPECT_TRUE(agent.IsOnSurface());
    EXPECT_LT(HorizontalDistance(PositionOf(agent), destination), 0.02f);
}

TEST_F(AgentOnField, WarpPlacesTheAgentAtOnceWithoutAPath) {
    NavigationAgent& agent = scene.SpawnAgent({5.0f, 0.0f, 5.0f});
    ASSERT_TRUE(agent.SetDestination({25.0f, 0.0f, 5.0f}));
    scene.StepFrames(10);

    ASSERT_TRUE(agent.Warp({22.0f, 0.0f, 27.0f}));
    // Checked before any step, because Warp moves the agent immediately.
    EXPECT_LT(HorizontalDistance(PositionOf(agent), {22.0f, 0.0f, 27.0f}), 1e-4f);
    EXPECT_TRUE(agent.IsOnSurface());
    EXPECT_FALSE(agent.HasPath());
    // The agent was on its way to (25, 0, 5) before the warp; these steps show that the old walk
    // does not resume.
    scene.StepFrames(10);
    EXPECT_LT(HorizontalDistance(PositionOf(agent), {22.0f, 0.0f, 27.0f}), 0.05f) << "stands there";

    ASSERT_TRUE(agent.SetDestination({22.0f, 0.0f, 22.0f}));
    ASSERT_TRUE(scene.StepUntil([&] { return NavigationScene::HasArrived(agent); }, 60 * 5));
    EXPECT_LT(HorizontalDistance(PositionOf(agent), {22.0f, 0.0f, 22.0f}), 0.02f) << "walks on from there";
}

TEST_F(AgentOnField, WarpOffTheSurfaceChangesNothing) {
    NavigationAgent& agent = scene.SpawnAgent({5.0f, 0.0f, 5.0f});
    scene.Step();
    const Vector3 before = PositionOf(agent);
    // The target is far outside the field. A refused warp must leave the agent where it was, still
    // on the surface.
    EXPECT_FALSE(agent.Warp({60.0f, 0.0f, 60.0f}));
    EXPECT_EQ(PositionOf(agent), before);
    EXPECT_TRUE(agent.IsOnSurface());
}

TEST_F(AgentOnField, WarpOntoTheSurfaceRescuesAStrandedAgent) {
    NavigationAgent& agent = scene.SpawnAgent(centre);
    scene.Surface().RemoveTile(1, 1);
    scene.Step();
    ASSERT_FALSE(agent.IsOnSurface());
    // Unlike SetDestination, Warp is accepted while the agent is off the surface, which makes it
    // the way out when the old tile does not return.
    ASSERT_TRUE(agent.Warp({5.0f, 0.0f, 5.0f}));
    EXPECT_TRUE(agent.IsOnSurface());
}

TEST_F(AgentOnField, MovingTheObjectByHandCarriesTheAgentAndItsDestination) {
    NavigationAgent& agent = scene.SpawnAgent({5.0f, 0.0f, 5.0f});
    const Vector3 destination{25.0f, 0.0f, 5.0f};
    ASSERT_TRUE(agent.SetDestination(destination));
    scene.StepFrames(10);
    // Writes the transform directly instead of calling Warp. The next step must adopt the new
    // position and, unlike Warp, keep the destination.
    agent.GetTransform().SetPosition({5.0f, 0.0f, 25.0f});
    scene.Step();
    // The agent was walking along z = 5, so a z above 24 shows it was not pulled back to its old
    // place.
    EXPECT_GT(PositionOf(agent).z, 24.0f) << "walks on from where it was put";
    ASSERT_TRUE(scene.StepUntil([&] { return NavigationScene::HasArrived(agent); }, 60 * 10));
    EXPECT_LT(HorizontalDistance(PositionOf(agent), destination), 0.02f);
}

TEST_F(AgentOnField, DisablingOrDestroyingRemovesTheCrowdAgent) {
    NavigationAgent& first = scene.SpawnAgent({5.0f, 0.0f, 5.0f}, "first");
    NavigationAgent& second = scene.SpawnAgent({5.0f, 0.0f, 25.0f}, "second");
    NavigationAgent& third = scene.SpawnAgent({25.0f, 0.0f, 5.0f}, "third");
    scene.Step();
    ASSERT_EQ(scene.navigation.AgentsOnSurface(), 3u);

    // Three ways to leave the crowd: disabling the component, deactivating its object and
    // destroying the object. All three must take effect before the next step, as the count of 0
    // shows.
    first.SetEnabled(false);
    EXPECT_FALSE(first.IsOnSurface());
    second.GetObject().SetActive(false);
    scene.engine.GetWorld().Destroy(third.GetObject());
    EXPECT_EQ(scene.navigation.AgentCount(), 0u);
    scene.StepFrames(3);  // the destroyed object is freed; the crowd must not touch it

    first.SetEnabled(true);
    EXPECT_TRUE(first.IsOnSurface());
    // Enabling joins the agent again at its object's position, without waiting for a step.
    EXPECT_LT(HorizontalDistance(PositionOf(first), {5.0f, 0.0f, 5.0f}), 0.01f);
    EXPECT_TRUE(first.SetDestination({15.0f, 0.0f, 5.0f}));
    scene.Step();
    // Only the first agent is back; the second object is still inactive and the third is gone.
    EXPECT_EQ(scene.navigation.AgentCount(), 1u);
}

TEST_F(AgentOnField, CopiesFromATemplateTakeTheSettingsAndJoinOnTheirOwn) {
    SceneObject& original = scene.engine.GetWorld().CreateTemplate("walker");
    // The component sits on a template, so it must not register with the system; only the copy
    // made from it does.
    NavigationAgent& templateAgent = original.AddComponent<NavigationAgent>();
    templateAgent.speed = 6.0f;
    templateAgent.avoidancePriority = 10;
    EXPECT_EQ(scene.navigation.AgentCount(), 0u) << "templates never walk";

    SceneObject& copy =
        scene.engine.GetWorld().Instantiate(original, {25.0f, 0.0f, 25.0f}, Quaternion::Identity());
    NavigationAgent* agent = copy.GetComponent<NavigationAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->speed, 6.0f);
    EXPECT_EQ(agent->avoidancePriority, 10);
    // The copy is on the surface before any step, at the position given to Instantiate rather than
    // the template's.
    EXPECT_TRUE(agent->IsOnSurface());
    EXPECT_EQ(scene.navigation.AgentCount(), 1u);
    scene.Step();
    EXPECT_LT(HorizontalDistance(PositionOf(*agent), {25.0f, 0.0f, 25.0f}), 0.01f);
}

TEST_F(AgentOnField, ACrowdAtCapacityTakesWaitingAgentsWhenASlotFrees) {
    NavigationCrowdSettings small;
    // Room for two agents, so the third one spawned below has to wait.
    small.maxAgents = 2;
    NavigationScene crowded(small);
    crowded.AddField(1, 1);
    NavigationAgent& first = crowded.SpawnAgent({2.0f, 0.0f, 2.0f});
    crowded.SpawnAgent({5.0f, 0.0f, 5.0f});
    NavigationAgent& waiting = crowded.SpawnAgent({8.0f, 0.0f, 8.0f});
    EXPECT_FALSE(waiting.IsOnSurface());
    // An agent without a slot behaves like one off the surface and refuses a destination, even
    // though the tile below it exists.
    EXPECT_FALSE(waiting.SetDestination({2.0f, 0.0f, 8.0f}));
    // Gives up a slot, which the waiting agent takes during the next step without being asked
    // again.
    first.SetEnabled(false);
    crowded.Step();
    EXPECT_TRUE(waiting.IsOnSurface());
}

TEST(AgentWithoutSystem, LetsGoOfASystemThatGoesFirst) {
    Engine engine;
    // Held by pointer so that the test can destroy the system while the engine and the agent live
    // on.
    auto navigation = std::make_unique<NavigationSystem>(engine.GetWorld());
    navigation->Surface().AddTile(0, 0);
    SceneObject& object = engine.GetWorld().CreateObject("agent");
    object.GetTransform().SetPosition({5.0f, 0.0f, 5.0f});
    NavigationAgent& agent = object.AddComponent<NavigationAgent>();
    ASSERT_TRUE(agent.IsOnSurface());

    navigation.reset();
    EXPECT_FALSE(agent.IsOnSurface());
    // Both calls must fail quietly instead of reaching into the destroyed system.
    EXPECT_FALSE(agent.SetDestination({6.0f, 0.0f, 6.0f}));
    EXPECT_FALSE(agent.Warp({6.0f, 0.0f, 6.0f}));
    // Tearing down the agent must not try to leave a crowd that no longer exists.
    engine.GetWorld().Destroy(object);
    engine.Step(kFrame);
}

TEST(AgentWithoutSystem, AgentEnabledWithNoSystemDoesNothing) {
    Engine engine;
    NavigationAgent& agent = engine.GetWorld().CreateObject("agent").AddComponent<NavigationAgent>();
    EXPECT_FALSE(agent.IsOnSurface());
    EXPECT_FALSE(agent.SetDestination({1.0f, 0.0f, 1.0f}));
    // With no path to measure, the remaining distance is zero.
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    engine.Step(kFrame);
}

}  // namespace
}  // namespace engine::navigation
