#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "autoplay/Obstacles.h"
#include "engine/core/World.h"

namespace crownfield {
namespace {

constexpr engine::Vector3 kFrom{0.0f, 0.0f, 0.0f};
constexpr engine::Vector3 kNorth{0.0f, 0.0f, 1.0f};

// How close the straight line from `from` along `direction` comes to `point`, ahead of `from`.
float MissDistance(const engine::Vector3& from, const engine::Vector3& direction,
                   const engine::Vector3& point) {
    const float along = (point.x - from.x) * direction.x + (point.z - from.z) * direction.z;
    const float x = from.x + direction.x * along - point.x;
    const float z = from.z + direction.z * along - point.z;
    return std::sqrt(x * x + z * z);
}

struct WayCase {
    const char* name;
    Obstacles::Circle obstacle;
    float distance;  // to the goal, straight north
    bool avoided;    // whether the way is turned
};

class ObstaclesWayAround : public ::testing::TestWithParam<WayCase> {};

TEST_P(ObstaclesWayAround, TurnsOnlyForWhatStandsInTheWayAndThenPassesItOnEitherSide) {
    const WayCase& c = GetParam();
    const Obstacles obstacles({c.obstacle});
    const std::vector<engine::Vector3> ways = obstacles.WaysAround(kFrom, kNorth, c.distance);
    ASSERT_EQ(!ways.empty(), c.avoided);
    if (ways.empty())
        return;
    ASSERT_EQ(ways.size(), 2u);
    const float room = c.obstacle.radius + Obstacles::HERO_RADIUS + Obstacles::CLEARANCE;
    for (const engine::Vector3& way : ways) {
        EXPECT_NEAR(std::sqrt(way.SqrMagnitude()), 1.0f, 1e-4f);
        EXPECT_GT(way.z, 0.0f) << "still heading on";
        EXPECT_GE(MissDistance(kFrom, way, c.obstacle.centre), room - 1e-3f)
            << "the turned way clears the hero's body";
    }
    EXPECT_LT(ways[0].x * ways[1].x, 0.0f) << "one way on each side";
    // The first way turns less than the second.
    EXPECT_GE(ways[0].z, ways[1].z);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ObstaclesWayAround,
    ::testing::Values(WayCase{"DeadAhead", {{0.0f, 0.0f, 4.0f}, 0.8f}, 10.0f, true},
                      WayCase{"AheadOffToOneSide", {{1.2f, 0.0f, 3.5f}, 0.8f}, 10.0f, true},
                      WayCase{"FarBeside", {{4.0f, 0.0f, 3.0f}, 0.8f}, 10.0f, false},
                      WayCase{"Behind", {{0.0f, 0.0f, -3.0f}, 0.8f}, 10.0f, false},
                      WayCase{"BeyondLookAhead", {{0.0f, 0.0f, 9.0f}, 0.8f}, 10.0f, false},
                      WayCase{"BeyondTheGoal", {{0.0f, 0.0f, 6.5f}, 0.8f}, 2.0f, false},
                      WayCase{"GoalInsideIt", {{0.0f, 0.0f, 3.0f}, 0.8f}, 2.5f, false}),
    [](const ::testing::TestParamInfo<WayCase>& info) { return info.param.name; });

TEST(Obstacles, AnObstacleToTheLeftIsPassedOnTheRightAndTheReverse) {
    const Obstacles left({{{-0.5f, 0.0f, 3.0f}, 0.8f}});
    const Obstacles right({{{0.5f, 0.0f, 3.0f}, 0.8f}});
    EXPECT_GT(left.WaysAround(kFrom, kNorth, 10.0f).at(0).x, 0.0f);
    EXPECT_LT(right.WaysAround(kFrom, kNorth, 10.0f).at(0).x, 0.0f);
}

TEST(Obstacles, AHeroTouchingAnObstacleSlidesAlongItInsteadOfIntoIt) {
    const engine::Vector3 centre{-0.6f, 0.0f, 1.5f};
    const Obstacles touching({{centre, 0.8f}});
    const std::vector<engine::Vector3> ways = touching.WaysAround(kFrom, kNorth, 10.0f);
    ASSERT_FALSE(ways.empty());
    const engine::Vector3* way = &ways.front();
    const engine::Vector3 toCentre{centre.x, 0.0f, centre.z};
    EXPECT_LT(way->x * toCentre.x + way->z * toCentre.z, 0.0f) << "not a step further into it";
    EXPECT_GT(way->z, 0.0f) << "but on past it";
}

// Two trunks with less room between them than the hero is wide: turning past the nearer one towards the
// other would wedge the hero between them, so both ways pass outside the pair. With room enough between
// them, the way goes between.
TEST(Obstacles, ObstaclesTooCloseToPassBetweenArePassedAroundTogether) {
    const Obstacles::Circle west{{-1.2f, 0.0f, 4.0f}, 0.5f};
    const Obstacles::Circle east{{1.3f, 0.0f, 4.2f}, 0.5f};
    const std::vector<engine::Vector3> ways = Obstacles({west, east}).WaysAround(kFrom, kNorth, 10.0f);
    ASSERT_EQ(ways.size(), 2u);
    for (const engine::Vector3& way : ways) {
        for (const Obstacles::Circle& trunk : {west, east}) {
            const float room = trunk.radius + Obstacles::HERO_RADIUS + Obstacles::CLEARANCE;
            EXPECT_GE(MissDistance(kFrom, way, trunk.centre), room - 1e-3f)
                << "the way " << way.x << ", " << way.z << " clears the trunk at " << trunk.centre.x;
        }
    }
    EXPECT_LT(ways[0].x * ways[1].x, 0.0f) << "one way on each side of the pair";

    // A zone to keep out of beside a trunk is no wall: it costs a passer-by, it does not stop one. The
    // way passes the trunk on its own, on the zone's side if need be.
    engine::World world;
    const engine::SceneObject& zone = world.CreateObject("Unlock Zone");
    const Obstacles::Circle keepOut{east.centre, 0.5f, &zone};
    const std::vector<engine::Vector3> past = Obstacles({west, keepOut}).WaysAround(kFrom, kNorth, 10.0f);
    ASSERT_EQ(past.size(), 2u);
    EXPECT_GT(past[0].x, 0.0f) << "past the trunk on the zone's side, the side that turns less";
    EXPECT_LT(past[0].x, ways[0].x > 0.0f ? ways[0].x : ways[1].x) << "and not around both";

    const Obstacles::Circle farEast{{4.0f, 0.0f, 4.0f}, 0.5f};
    const std::vector<engine::Vector3> between = Obstacles({west, farEast}).WaysAround(kFrom, kNorth, 10.0f);
    ASSERT_FALSE(between.empty());
    EXPECT_GT(between[0].x, 0.0f) << "past the nearer one on its open side";
    const float room = farEast.radius + Obstacles::HERO_RADIUS + Obstacles::CLEARANCE;
    EXPECT_GE(MissDistance(kFrom, between[0], farEast.centre), room - 1e-3f) << "and clear of the other";
}

}  // namespace
}  // namespace crownfield
