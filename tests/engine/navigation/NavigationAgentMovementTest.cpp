/*
 * Walks agents over small tiled fields and checks when they arrive, how their path state changes,
 * how they stop, turn and avoid each other, and where their child objects end up. A test lays
 * tiles, spawns an agent, calls SetDestination and then steps frames. The call itself only leaves
 * a search pending; path, velocity and position change as the scene is stepped. Tests that wait
 * for arrival hand StepUntil a condition, and some of these conditions also record what happened
 * between frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "NavigationTestScene.h"

namespace engine::navigation {
namespace {

// realFrame is the real time of one frame. Multiplied by clockScale it gives the clock time the
// agent is stepped by: 1/20 s at scale 10 is half a second per frame.
struct ArrivalCase {
    const char* name;
    float clockScale;
    float agentSpeed;
    float realFrame;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ArrivalCase& c, std::ostream* out) {
    *out << c.name;
}

class ArrivalTime : public ::testing::TestWithParam<ArrivalCase> {};

// Along a row of five tiles, crossing four tile edges: the agent needs about distance / speed seconds of
// the clock that steps it, whatever that clock's scale, so on a clock running ten times real time it
// arrives in a tenth of the real time.
TEST_P(ArrivalTime, TakesDistanceOverSpeedOnItsClock) {
    const ArrivalCase& c = GetParam();
    NavigationScene scene;
    scene.AddField(5, 1);
    const Vector3 start{3.0f, 0.0f, 5.0f};
    const Vector3 destination{43.0f, 0.0f, 5.0f};
    NavigationAgent& agent = scene.SpawnAgent(start);
    agent.speed = c.agentSpeed;
    scene.engine.GetClock().SetTimeScale(c.clockScale);
    ASSERT_TRUE(agent.SetDestination(destination));

    const double startedAt = Time::ElapsedTime();
    const double startedAtReal = Time::RealtimeSinceStartup();
    ASSERT_TRUE(scene.StepUntil([&] { return NavigationScene::HasArrived(agent); }, 100000, c.realFrame));
    const double clockSeconds = Time::ElapsedTime() - startedAt;
    const double realSeconds = Time::RealtimeSinceStartup() - startedAtReal;

    // The row is walked from x = 3 to x = 43, so 40 units: 10 s at speed 4, 5 s at speed 8.
    const double ideal = 40.0 / c.agentSpeed;
    // Reaching speed v at acceleration a takes v / a seconds but covers only half the distance of
    // full speed, which costs v / (2a) seconds.
    const double speedingUp = c.agentSpeed / (2.0 * agent.acceleration);  // lost while accelerating
    // Arrival is noticed only between frames, so the bounds give way by whole frames. For the
    // slow-frame case a frame is 0.5 s of clock time, which allows 9.5 s up to 11 s plus the time
    // lost speeding up.
    const double clockFrame = c.realFrame * c.clockScale;
    EXPECT_GE(clockSeconds, ideal - clockFrame);
    EXPECT_LE(clockSeconds, ideal + speedingUp + 2.0 * clockFrame);
    // The same bound in real time: at scale 10 the ideal 10 s of clock time shrink to 1 s.
    EXPECT_LE(realSeconds, (ideal + speedingUp) / c.clockScale + 2.0 * c.realFrame);
    EXPECT_LT(HorizontalDistance(PositionOf(agent), destination), 0.02f);
    EXPECT_NEAR(PositionOf(agent).y, 0.0f, 1e-3f);
    EXPECT_LT(agent.Velocity().Magnitude(), 1e-3f) << "stands once there";
}

INSTANTIATE_TEST_SUITE_P(ClockScales, ArrivalTime,
                         ::testing::Values(ArrivalCase{"Speed1Walker4", 1.0f, 4.0f, 1.0f / 60.0f},
                                           ArrivalCase{"Speed10Walker4", 10.0f, 4.0f, 1.0f / 60.0f},
                                           ArrivalCase{"Speed1Walker8", 1.0f, 8.0f, 1.0f / 60.0f},
                                           ArrivalCase{"Speed10Walker8", 10.0f, 8.0f, 1.0f / 60.0f},
                                           ArrivalCase{"Speed10SlowFrames", 10.0f, 4.0f, 1.0f / 20.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A 3 × 3 field with its centre tile missing; the agent starts on the left-middle tile.
class AroundTheHole : public ::testing::Test {
protected:
    void SetUp() override {
        scene.AddField(3, 3);
        scene.Surface().RemoveTile(1, 1);
    }

    // The missing tile spans 10 to 20 on both axes. The comparisons are strict, so a point exactly
    // on its edge doesn't count as inside.
    static bool InHole(const Vector3& p) { return p.x > 10.0f && p.x < 20.0f && p.z > 10.0f && p.z < 20.0f; }

    NavigationScene scene;
    const Vector3 leftMiddle{5.0f, 0.0f, 15.0f};
    const Vector3 rightMiddle{25.0f, 0.0f, 15.0f};
};

// The first checks must come before any Step: they cover the state in which the destination is
// accepted but no path exists yet, and the remaining distance is infinite rather than 0, so that
// it can't pass for an arrival.
TEST_F(AroundTheHole, PathIsPendingUntilTheCrowdSearchesIt) {
    NavigationAgent& agent = scene.SpawnAgent(leftMiddle);
    ASSERT_TRUE(agent.SetDestination(rightMiddle));
    EXPECT_TRUE(agent.PathPending());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_TRUE(std::isinf(agent.RemainingDistance()));

    scene.Step();
    EXPECT_FALSE(agent.PathPending());
    EXPECT_TRUE(agent.HasPath());
    EXPECT_FALSE(agent.IsPathPartial());
    EXPECT_LT(HorizontalDistance(agent.PathEndPosition(), rightMiddle), 0.01f);
    std::vector<Vector3> corners;
    // The surface is asked from where the agent stands now, since the step may already have moved
    // it. The straight line would be about 20 units, well short of the way round.
    ASSERT_TRUE(scene.Surface().FindPath(PositionOf(agent), rightMiddle, corners));
    float around = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i)
        around += Vector3::Distance(corners[i - 1], corners[i]);
    EXPECT_NEAR(agent.RemainingDistance(), around, 0.1f) << "the whole way round, not the straight line";
}

// Frames of 0.1 s at scale 10 ask for a full clock second each, up to 6 units at this speed. That
// is more than half the hole's width, so a single careless move could cut its corner.
TEST_F(AroundTheHole, WalksAroundItEvenInLongFastForwardFrames) {
    NavigationAgent& agent = scene.SpawnAgent(leftMiddle);
    agent.speed = 6.0f;
    scene.engine.GetClock().SetTimeScale(10.0f);
    ASSERT_TRUE(agent.SetDestination(rightMiddle));
    bool enteredHole = false;
    const bool arrived = scene.StepUntil(
        [&] {
            // StepUntil evaluates this before each step and once after the last one, so the
            // position after every frame is tested. The flag latches: one bad frame fails the test
            // even if the agent gets back onto the surface.
            enteredHole = enteredHole || InHole(PositionOf(agent)) || !agent.IsOnSurface();
            return NavigationScene::HasArrived(agent);
        },
        200, 1.0f / 10.0f);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(enteredHole);
    EXPECT_LT(HorizontalDistance(PositionOf(agent), rightMiddle), 0.05f);
}

// The refused calls are made while the agent is under way, so the test shows that a refusal leaves
// both the old destination and the walk towards it intact.
TEST_F(AroundTheHole, DestinationOffTheSurfaceAnswersFalseAndKeepsThePath) {
    NavigationAgent& agent = scene.SpawnAgent(leftMiddle);
    ASSERT_TRUE(agent.SetDestination(rightMiddle));
    scene.StepFrames(10);

    EXPECT_FALSE(agent.SetDestination({15.0f, 0.0f, 15.0f})) << "the middle of the missing tile";
    EXPECT_FALSE(agent.SetDestination({100.0f, 0.0f, 100.0f})) << "far off the field";
    EXPECT_EQ(agent.Destination(), rightMiddle);
    EXPECT_TRUE(scene.StepUntil([&] { return NavigationScene::HasArrived(agent); }, 60 * 20));
    EXPECT_LT(HorizontalDistance(PositionOf(agent), rightMiddle), 0.02f);
}

TEST(AgentPath, UnreachableDestinationGivesAPartialPathToTheNearestPoint) {
    NavigationScene scene;
    scene.Surface().AddTile(0, 0);
    scene.Surface().AddTile(2, 0);  // an island with a gap of one tile
    NavigationAgent& agent = scene.SpawnAgent({5.0f, 0.0f, 5.0f});
    // An unreachable target is still accepted because it lies on a tile; only the search finds
    // that the path is partial.
    ASSERT_TRUE(agent.SetDestination({25.0f, 0.0f, 5.0f}));
    scene.Step();
    EXPECT_TRUE(agent.HasPath());
    EXPECT_TRUE(agent.IsPathPartial());
    EXPECT_LT(agent.PathEndPosition().x, 10.0f) << "ends on the agent's own tile";
    ASSERT_TRUE(scene.StepUntil([&] { return NavigationScene::HasArrived(agent); }, 60 * 10));
    // Tile 0 ends at x = 10 and walkable ground stops 0.4 short of the edge, so the agent comes to
    // rest near x = 9.6. Arrival here means the end of the partial path, not the requested point.
    EXPECT_NEAR(PositionOf(agent).x, 10.0f - 0.4f, 0.1f) << "at the edge facing the island";
}

TEST(AgentPath, StopsAtTheStoppingDistance) {
    NavigationScene scene;
    scene.AddField(3, 1);
    NavigationAgent& agent = scene.SpawnAgent({3.0f, 0.0f, 5.0f});
    agent.stoppingDistance = 2.0f;
    const Vector3 destination{23.0f, 0.0f, 5.0f};
    ASSERT_TRUE(agent.SetDestination(destination));
    ASSERT_TRUE(scene.StepUntil([&] { return NavigationScene::HasArrived(agent); }, 60 * 10));
    const float left = HorizontalDistance(PositionOf(agent), destination);
    EXPECT_LE(left, 2.0f);
    // The agent may overshoot the 2-unit mark by no more than two frames of travel. A larger gap
    // would mean it kept walking towards the target.
    EXPECT_GT(left, 2.0f - agent.speed * kFrame * 2.0f);
    scene.StepFrames(30);
    EXPECT_NEAR(HorizontalDistance(PositionOf(agent), destination), left, 0.01f) << "stays put";
}

TEST(AgentPath, VelocityPointsAlongThePathAtTheAgentsSpeed) {
    NavigationScene scene;
    scene.AddField(3, 1);
    NavigationAgent& agent = scene.SpawnAgent({3.0f, 0.0f, 5.0f});
    agent.speed = 5.0f;
    ASSERT_TRUE(agent.SetDestination({27.0f, 0.0f, 5.0f}));
    // Enough frames to get past the acceleration, while the target 24 units away is still ahead;
    // near the target the agent would be slowing down.
    scene.StepFrames(60);
    const Vector3 velocity = agent.Velocity();
    EXPECT_NEAR(velocity.x, 5.0f, 0.05f);
    EXPECT_NEAR(velocity.z, 0.0f, 0.05f);
}

TEST(AgentPath, StoppedAgentBrakesKeepsItsPathAndResumes) {
    NavigationScene scene;
    scene.AddField(3, 1);
    NavigationAgent& agent = scene.SpawnAgent({3.0f, 0.0f, 5.0f});
    const Vector3 destination{27.0f, 0.0f, 5.0f};
    ASSERT_TRUE(agent.SetDestination(destination));
    scene.StepFrames(60);
    agent.Stop();
    // These frames are for braking. The position is taken only afterwards, so that the next 60
    // frames measure standing still and not the run-out.
    scene.StepFrames(60);
    const Vector3 heldAt = PositionOf(agent);
    scene.StepFrames(60);
    EXPECT_LT(HorizontalDistance(PositionOf(agent), heldAt), 1e-3f);
    EXPECT_TRUE(agent.HasPath());

    agent.Resume();
    ASSERT_TRUE(scene.StepUntil([&] { return NavigationScene::HasArrived(agent); }, 60 * 10));
    EXPECT_LT(HorizontalDistance(PositionOf(agent), destination), 0.02f);
}

// The path is gone and the remaining distance is 0 at once, without a step, but the speed is
// checked only after 60 more frames because the agent has to brake. The last check shows it
// stopped far short of x = 27.
TEST(AgentPath, ResetPathBringsTheAgentToAStand) {
    NavigationScene scene;
    scene.AddField(3, 1);
    NavigationAgent& agent = scene.SpawnAgent({3.0f, 0.0f, 5.0f});
    ASSERT_TRUE(agent.SetDestination({27.0f, 0.0f, 5.0f}));
    scene.StepFrames(60);
    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    scene.StepFrames(60);
    EXPECT_LT(agent.Velocity().Magnitude(), 1e-3f);
    EXPECT_LT(PositionOf(agent).x, 10.0f);
}

struct RotationCase {
    const char* name;
    bool updateRotation;
    float expectedYawDegrees;
};

void PrintTo(const RotationCase& c, std::ostream* out) {
    *out << c.name;
}

class AgentRotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(AgentRotation, TurnsTheObjectOnlyWhenAskedTo) {
    NavigationScene scene;
    scene.AddField(3, 1);
    NavigationAgent& agent = scene.SpawnAgent({3.0f, 0.0f, 5.0f});
    // A yaw of 30° differs both from an unrotated object and from the walking direction, so an
    // agent that resets the rotation can't be mistaken for one that leaves it alone.
    agent.GetTransform().SetRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    agent.updateRotation = GetParam().updateRotation;
    ASSERT_TRUE(agent.SetDestination({27.0f, 0.0f, 5.0f}));  // walking along +x: a yaw of 90°
    scene.StepFrames(60);
    const float yaw = agent.GetTransform().GetRotation().EulerAngles().y;
    EXPECT_NEAR(yaw, GetParam().expectedYawDegrees, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Rotation, AgentRotation,
                         ::testing::Values(RotationCase{"LeftToTheGame", false, 30.0f},
                                           RotationCase{"FacesTheWay", true, 90.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A lower number means more important: 0 outranks 99.
struct PriorityCase {
    const char* name;
    int westPriority;
    int eastPriority;
};

void PrintTo(const PriorityCase& c, std::ostream* out) {
    *out << c.name;
}

class MeetingAgents : public ::testing::TestWithParam<PriorityCase> {};

// Two agents walking head-on along the same line: the less important one gives way more.
TEST_P(MeetingAgents, TheLessImportantOneStepsAside) {
    NavigationScene scene;
    scene.AddField(4, 3);
    const float lane = 15.0f;
    NavigationAgent& west = scene.SpawnAgent({5.0f, 0.0f, lane}, "west");
    NavigationAgent& east = scene.SpawnAgent({35.0f, 0.0f, lane}, "east");
    west.avoidancePriority = GetParam().westPriority;
    east.avoidancePriority = GetParam().eastPriority;
    ASSERT_TRUE(west.SetDestination({35.0f, 0.0f, lane}));
    ASSERT_TRUE(east.SetDestination({5.0f, 0.0f, lane}));
    // The largest sideways distance from the lane is kept for each agent, since both return to z =
    // 15 by the time they arrive and the end positions would show nothing.
    float westAside = 0.0f;
    float eastAside = 0.0f;
    scene.StepUntil(
        [&] {
            westAside = std::max(westAside, std::abs(PositionOf(west).z - lane));
            eastAside = std::max(eastAside, std::abs(PositionOf(east).z - lane));
            return NavigationScene::HasArrived(west) && NavigationScene::HasArrived(east);
        },
        60 * 30);
    const bool westMoreImportant = GetParam().westPriority < GetParam().eastPriority;
    const float important = westMoreImportant ? westAside : eastAside;
    const float yielding = westMoreImportant ? eastAside : westAside;
    // Two discs of equal radius pass only if their centres are two radii apart, 0.8 units for a
    // radius of 0.4. The yielding agent has to make that room by itself, while the other strays
    // less than half as far.
    EXPECT_GT(yielding, 2.0f * west.radius) << "the two pass each other";
    EXPECT_LT(important, yielding * 0.5f);
}

// The first two cases swap the ranks, so a bias towards one side or spawn order would fail one of
// them. The third shows that ranks in between count too.
INSTANTIATE_TEST_SUITE_P(Priorities, MeetingAgents,
                         ::testing::Values(PriorityCase{"WestMatters", 0, 99},
                                           PriorityCase{"EastMatters", 99, 0},
                                           PriorityCase{"CloseRanks", 20, 70}),
                         [](const auto& info) { return std::string(info.param.name); });

// What an agent carries (a load on a child object, turned with the agent) is where the agent's write-back
// put the agent, in every frame, although its place was read in the frame before.
TEST(AgentPath, ChildrenOfAWalkingAgentFollowEveryWriteBack) {
    NavigationScene scene;
    scene.AddField(3, 3);
    NavigationAgent& agent = scene.SpawnAgent({3.0f, 0.0f, 5.0f});
    agent.updateRotation = true;
    SceneObject& load = scene.engine.GetWorld().CreateObject("load", &agent.GetObject());
    load.GetTransform().SetLocalPosition({0.0f, 1.5f, 0.8f});
    // The strap hangs below the load, so a move of the agent has to reach a grandchild and not
    // just the direct child.
    SceneObject& strap = scene.engine.GetWorld().CreateObject("strap", &load);
    strap.GetTransform().SetLocalPosition({0.3f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({25.0f, 0.0f, 25.0f}));
    for (int frame = 0; frame < 90; ++frame) {
        scene.Step();
        const Transform& body = agent.GetTransform();
        // Local y and z offsets are turned into world space through the agent's own axes. Load and
        // strap have no rotation of their own, so the agent's axes serve for both. Reading the
        // positions in each frame also means any stored result must be renewed by the next
        // write-back.
        const Vector3 expectedLoad = body.GetPosition() + body.Up() * 1.5f + body.Forward() * 0.8f;
        const Vector3 expectedStrap = expectedLoad + body.Right() * 0.3f;
        const Vector3 loadAt = load.GetTransform().GetPosition();
        const Vector3 strapAt = strap.GetTransform().GetPosition();
        ASSERT_LT((loadAt - expectedLoad).Magnitude(), 1e-4f) << "frame " << frame;
        ASSERT_LT((strapAt - expectedStrap).Magnitude(), 1e-4f) << "frame " << frame;
    }
    // Guards the loop above, which would pass just as well with an agent that never moved.
    EXPECT_GT(HorizontalDistance(PositionOf(agent), {3.0f, 0.0f, 5.0f}), 3.0f) << "the agent walked";
}

}  // namespace
}  // namespace engine::navigation
