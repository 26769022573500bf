/*
 * Checks the generator in two ways: exact results for given seeds, and the range and spread of
 * thousands of draws for each kind of value. The seeds are fixed, so the statistical checks give
 * the same outcome on each run, but a change in how many raw numbers a draw consumes can shift the
 * later results. The tolerances are wide enough for chance and narrow enough to expose a skewed
 * distribution. SignPattern and MixedDraws are the helpers that the tests share.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr int kDraws = 4000;

// Which of the 2^dimensions sign combinations (quadrants, octants) a point falls in.
int SignPattern(Vector2 point) {
    // Each negative coordinate sets its own bit, so (-0.5, 0.5) gives 1 and (-0.5, -0.5) gives 3.
    // Zero counts as positive.
    return (point.x < 0.0f ? 1 : 0) | (point.y < 0.0f ? 2 : 0);
}
int SignPattern(Vector3 point) {
    return (point.x < 0.0f ? 1 : 0) | (point.y < 0.0f ? 2 : 0) | (point.z < 0.0f ? 4 : 0);
}

// Every kind of draw, so a generator that drifts in any of them shows up.
std::vector<float> MixedDraws(Random& random, int rounds) {
    // Each round adds 12 floats: four single draws, then two, three and three coordinates. The
    // order of the calls matters, since they all advance the same generator.
    std::vector<float> draws;
    for (int round = 0; round < rounds; ++round) {
        // A float holds 24 significant bits, so large integers are rounded here. The exact 32-bit
        // output is checked in a separate test.
        draws.push_back(static_cast<float>(random.NextUInt32()));
        draws.push_back(random.Value());
        draws.push_back(random.Range(-10.0f, 10.0f));
        draws.push_back(static_cast<float>(random.Range(-1000, 1000)));
        const Vector2 inCircle = random.InsideUnitCircle();
        const Vector3 inSphere = random.InsideUnitSphere();
        const Vector3 onSphere = random.OnUnitSphere();
        draws.insert(draws.end(), {inCircle.x, inCircle.y, inSphere.x, inSphere.y, inSphere.z, onSphere.x,
                                   onSphere.y, onSphere.z});
    }
    return draws;
}

TEST(RandomTest, MatchesTheGeneratorsPublishedOutput) {
    // Pins the raw sequence itself, which comparing two generators with each other cannot do: both
    // could change in the same way.
    Random random(42);
    const std::array<std::uint32_t, 6> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                   0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t value : expected) {
        EXPECT_EQ(random.NextUInt32(), value);
    }
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    for (std::uint64_t seed :
         std::array<std::uint64_t, 4>{0, 1, 42, std::numeric_limits<std::uint64_t>::max()}) {
        SCOPED_TRACE(seed);
        Random first(seed);
        Random second(seed);
        const std::vector<float> firstDraws = MixedDraws(first, 200);
        EXPECT_EQ(firstDraws, MixedDraws(second, 200));

        // This generator has already made many draws, so any state that Seed leaves behind would
        // change the second run.
        first.Seed(seed);
        EXPECT_EQ(MixedDraws(first, 200), firstDraws) << "Seed() must restart the sequence";
    }
}

TEST(RandomTest, DifferentSeedsGiveDifferentSequences) {
    Random one(1);
    Random two(2);
    EXPECT_NE(MixedDraws(one, 4), MixedDraws(two, 4));
}

TEST(RandomTest, IntRangeStaysInsideAndReachesEveryValue) {
    struct Case {
        int min;
        int maxExclusive;
    };
    constexpr int kLowest = std::numeric_limits<int>::min();
    constexpr int kHighest = std::numeric_limits<int>::max();
    // The cases include negative bounds, both ends of int and nearly its full width, where
    // maxExclusive - min does not fit in an int.
    const std::vector<Case> cases = {
        {0, 1}, {-3, 4}, {0, 10}, {kLowest, kLowest + 3}, {kHighest - 2, kHighest}, {kLowest, kHighest},
    };
    Random random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.maxExclusive));
        std::set<int> seen;
        for (int draw = 0; draw < kDraws; ++draw) {
            const int value = random.Range(c.min, c.maxExclusive);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.maxExclusive);
            seen.insert(value);
        }
        // Widened before subtracting, because the last case would overflow an int.
        const long long span = static_cast<long long>(c.maxExclusive) - c.min;
        // With at most 10 values and 4000 draws, each value is expected at least 400 times, so a
        // missing one is no accident. The full-width case cannot reach every value. There, about a
        // quarter of the draws should lie below half the minimum and a quarter above half the
        // maximum.
        if (span <= 10) {
            EXPECT_EQ(static_cast<long long>(seen.size()), span);
        } else {
            EXPECT_LT(*seen.begin(), c.min / 2);
            EXPECT_GT(*seen.rbegin(), c.maxExclusive / 2);
        }
    }
}

TEST(RandomTest, EmptyIntRangeGivesItsMinimum) {
    Random random(7);
    // An empty range and a reversed one both give the first argument. The float version differs:
    // it accepts its bounds in either order.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, -2), 5);
}

TEST(RandomTest, IntRangeFavoursNoValue) {
    constexpr int kBuckets = 6;
    constexpr int kPerBucket = 5000;
    std::array<int, kBuckets> counts{};
    Random random(11);
    for (int draw = 0; draw < kBuckets * kPerBucket; ++draw) {
        ++counts[static_cast<std::size_t>(random.Range(0, kBuckets))];
    }
    for (int count : counts) {
        // 5000 hits are expected per value and 250 either way are allowed, close to four standard
        // deviations.
        EXPECT_NEAR(count, kPerBucket, kPerBucket / 20);
    }
}

TEST(RandomTest, FloatRangeStaysInsideInEitherOrder) {
    struct Case {
        float first;
        float second;
    };
    constexpr float kLargest = std::numeric_limits<float>::max();
    // Covers a range of one value, which must give exactly 2.5, bounds in reverse order, and the
    // widest finite range, whose width overflows a float.
    const std::vector<Case> cases = {
        {0.0f, 1.0f}, {-5.0f, 5.0f}, {2.5f, 2.5f}, {10.0f, -10.0f}, {-kLargest, kLargest}};
    Random random(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.second));
        const float low = std::min(c.first, c.second);
        const float high = std::max(c.first, c.second);
        float lowestSeen = high;
        float highestSeen = low;
        for (int draw = 0; draw < kDraws; ++draw) {
            const float value = random.Range(c.first, c.second);
            ASSERT_GE(value, low);
            // The upper bound is allowed here, unlike in the integer range.
            ASSERT_LE(value, high);
            lowestSeen = std::min(lowestSeen, value);
            highestSeen = std::max(highestSeen, value);
        }
        const float width = (high / 2 - low / 2) * 2;
        EXPECT_LE(lowestSeen, low + width * 0.01f);
        EXPECT_GE(highestSeen, high - width * 0.01f);
    }
}

TEST(RandomTest, ValueCoversZeroToOne) {
    Random random(5);
    float lowest = 1.0f;
    float highest = 0.0f;
    double sum = 0.0;
    for (int draw = 0; draw < kDraws; ++draw) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        sum += value;
    }
    // A draw misses the lowest hundredth with probability 0.99, so 4000 misses in a row are
    // practically impossible. The same holds at the top.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    // The mean of 4000 even draws strays by about 0.005, so 0.03 leaves ample room.
    EXPECT_NEAR(sum / kDraws, 0.5, 0.03);
}

TEST(RandomTest, InsideUnitCircleFillsTheWholeDisc) {
    Random random(9);
    std::set<int> quadrants;
    int nearRim = 0;
    for (int draw = 0; draw < kDraws; ++draw) {
        const Vector2 point = random.InsideUnitCircle();
        ASSERT_LE(point.Magnitude(), 1.0f);
        quadrants.insert(SignPattern(point));
        // Counts points near the edge to tell an even spread over the area from an even spread
        // over the radius. The area share is 1 - 0.9 * 0.9 = 0.19, or about 760 points with 120
        // allowed either way, while evenly spread radii would give about 400.
        nearRim += point.Magnitude() > 0.9f ? 1 : 0;
    }
    EXPECT_EQ(quadrants.size(), 4u);
    // The ring beyond 0.9 holds 19% of the disc's area.
    EXPECT_NEAR(nearRim, kDraws * 0.19, kDraws * 0.03);
}

TEST(RandomTest, InsideUnitSphereFillsTheWholeBall) {
    Random random(9);
    std::set<int> octants;
    int outerShell = 0;
    for (int draw = 0; draw < kDraws; ++draw) {
        const Vector3 point = random.InsideUnitSphere();
        ASSERT_LE(point.Magnitude(), 1.0f);
        octants.insert(SignPattern(point));
        // The same test by volume: 1 - 0.9 * 0.9 * 0.9 = 0.271, or about 1084 points, again far
        // from the 400 of evenly spread radii.
        outerShell += point.Magnitude() > 0.9f ? 1 : 0;
    }
    EXPECT_EQ(octants.size(), 8u);
    // The shell beyond 0.9 holds 27.1% of the ball's volume.
    EXPECT_NEAR(outerShell, kDraws * 0.271, kDraws * 0.03);
}

TEST(RandomTest, OnUnitSphereGivesUnitDirectionsEverywhere) {
    Random random(9);
    std::set<int> octants;
    double sumY = 0.0;
    for (int draw = 0; draw < kDraws; ++draw) {
        const Vector3 direction = random.OnUnitSphere();
        // A small tolerance, because scaling to length 1 in floats leaves rounding errors.
        ASSERT_NEAR(direction.Magnitude(), 1.0f, 1e-5f);
        octants.insert(SignPattern(direction));
        sumY += direction.y;
    }
    EXPECT_EQ(octants.size(), 8u);
    // Up and down must balance. Octants alone would not show a lean towards one pole, since all
    // eight could still be hit.
    EXPECT_NEAR(sumY / kDraws, 0.0, 0.05);
}

}  // namespace
}  // namespace engine
