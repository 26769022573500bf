/*
 * Checks punches and shakes, tweens that push a vector away from its start and bring it back. The
 * fixture's setter keeps each value it is given in a trail, so a test can look at the whole motion
 * as well as the final value. Random motion is checked by its bounds, by how it fades, and by
 * whether equal seeds repeat it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TweenTestFixture.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

class PunchShakeTest : public TweenTestFixture {
protected:
    // Three different components, so a mix-up of axes or a return to zero would be noticed.
    Vector3 value{1.0f, 2.0f, 3.0f};
    std::vector<Vector3> trail;

    std::function<Vector3()> Getter() {
        return [this] { return value; };
    }
    std::function<void(const Vector3&)> Setter() {
        return [this](const Vector3& v) {
            value = v;
            trail.push_back(v);
        };
    }
    // Plays a one-second tween to its end in 60 frames.
    void PlaySecond() {
        // A frame of zero length starts the tween, so that all sixty steps after it count towards
        // its second.
        Frame(0.0f);
        for (int i = 0; i < 60; ++i)
            Frame(1.0f / 60.0f);
    }
};

struct PunchCase {
    float elasticity;
    // Whether the motion is expected to cross to the side opposite the punch.
    bool swingsPastTheStart;
};

void PrintTo(const PunchCase& c, std::ostream* out) {
    *out << "elasticity " << c.elasticity;
}

class PunchTest : public PunchShakeTest, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(PunchTest, KicksTowardsThePunchWobblesAndComesBackToTheStart) {
    const Vector3 start = value;
    TweenHandle punch =
        Tween::Punch(Getter(), Setter(), Vector3{0.0f, 2.0f, 0.0f}, 1.0f, 10, GetParam().elasticity)
            .SetEase(Ease::Linear);
    PlaySecond();

    // Both begin beyond any offset in the trail, so the first value replaces them.
    float highest = -1e9f;
    float lowest = 1e9f;
    for (const Vector3& v : trail) {
        // The punch points along y, so x and z must not change even by rounding.
        EXPECT_EQ(v.x, start.x);
        EXPECT_EQ(v.z, start.z);
        highest = std::max(highest, v.y - start.y);
        lowest = std::min(lowest, v.y - start.y);
    }
    EXPECT_GT(highest, 1.5f);
    EXPECT_LE(highest, 2.0f);
    // One check serves both cases: the elastic punch has to swing more than 0.5 below the start,
    // and the stiff one must not.
    EXPECT_EQ(lowest < -0.5f, GetParam().swingsPastTheStart);
    EXPECT_GE(lowest, -2.0f);
    EXPECT_EQ(value, start);
    EXPECT_FALSE(punch.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Elasticity, PunchTest,
                         ::testing::Values(PunchCase{1.0f, true}, PunchCase{0.0f, false}),
                         [](const ::testing::TestParamInfo<PunchCase>& info) {
                             return info.param.elasticity > 0.0f ? "Elastic" : "Stiff";
                         });

TEST_F(PunchShakeTest, PunchCapturesTheValueItStartsFromAfterItsDelay) {
    Tween::Punch(Getter(), Setter(), Vector3{1.0f, 0.0f, 0.0f}, 1.0f).SetDelay(0.5f);
    Frame(0.0f);
    // Changed while the delay is still running. Had the punch taken its start when it was created,
    // it would bring the value back to (1, 2, 3).
    value = Vector3{5.0f, 5.0f, 5.0f};
    Frame(0.5f);
    for (int i = 0; i < 60; ++i)
        Frame(1.0f / 60.0f);
    EXPECT_EQ(value, (Vector3{5.0f, 5.0f, 5.0f}));
}

// The strength limits each axis on its own, and a zero keeps y completely still. The fixed seed
// makes the run repeatable.
TEST_F(PunchShakeTest, ShakeStaysWithinItsStrengthAndReturnsToTheStart) {
    const Vector3 start = value;
    const Vector3 strength{0.5f, 0.0f, 2.0f};
    Tween::Shake(Getter(), Setter(), 1.0f, strength, 20, 90.0f, true, 7u).SetEase(Ease::Linear);
    PlaySecond();

    float largestX = 0.0f;
    for (const Vector3& v : trail) {
        Vector3 offset = v - start;
        EXPECT_LE(std::fabs(offset.x), strength.x + 1e-5f);
        EXPECT_EQ(offset.y, 0.0f);
        EXPECT_LE(std::fabs(offset.z), strength.z + 1e-5f);
        largestX = std::max(largestX, std::fabs(offset.x));
    }
    // A shake that never moved would pass all the limits above, so some real motion is demanded
    // too.
    EXPECT_GT(largestX, 0.05f);
    EXPECT_EQ(value, start);
}

TEST_F(PunchShakeTest, FadingShakeCalmsDownTowardsTheEnd) {
    const Vector3 start = value;
    Tween::Shake(Getter(), Setter(), 1.0f, Vector3{1.0f, 1.0f, 1.0f}, 30, 90.0f, true, 11u)
        .SetEase(Ease::Linear);
    PlaySecond();
    // Largest distance from the start among the entries from `from` up to but not including `to`.
    auto largestOffset = [&](size_t from, size_t to) {
        float largest = 0.0f;
        for (size_t i = from; i < to; ++i)
            largest = std::max(largest, (trail[i] - start).Magnitude());
        return largest;
    };
    size_t quarter = trail.size() / 4;
    // The first quarter must reach more than twice as far as the last; the last range runs to the
    // end of the trail and takes in the remainder of the division.
    EXPECT_GT(largestOffset(0, quarter), 2.0f * largestOffset(3 * quarter, trail.size()));
}

// The shake is created in whichever engine the active world serves, so `engine` must be that one
// or the updates won't move it. The setter only records and leaves value alone. Both lambdas refer
// to locals, so the shake has to be over on return; its half second is 30 frames.
std::vector<Vector3> ShakeTrail(TweenEngine& engine, std::optional<uint64_t> seed) {
    Vector3 value;
    std::vector<Vector3> trail;
    Tween::Shake([&] { return value; }, [&](const Vector3& v) { trail.push_back(v); }, 0.5f, Vector3::One(),
                 10, 90.0f, true, seed);
    engine.Update(0.0f, 0.0f);
    for (int i = 0; i < 30; ++i)
        engine.Update(1.0f / 60.0f, 1.0f / 60.0f);
    return trail;
}

TEST_F(PunchShakeTest, ShakeIsTheSameForTheSameSeed) {
    EXPECT_EQ(ShakeTrail(tweens, 42u), ShakeTrail(tweens, 42u));
    EXPECT_NE(ShakeTrail(tweens, 42u), ShakeTrail(tweens, 43u));
}

TEST_F(PunchShakeTest, ShakesWithoutASeedRepeatForTheSameEngineSeed) {
    auto run = [this](uint64_t engineSeed) {
        TweenEngine engine;
        // Puts the local engine into the active world before the shakes are made, since
        // Tween::Shake looks there for its engine.
        ServiceRegistration registration = activeWorld.Get().GetServices().Provide(engine);
        engine.SetRandomSeed(engineSeed);
        auto first = ShakeTrail(engine, std::nullopt);
        auto second = ShakeTrail(engine, std::nullopt);
        return std::vector<std::vector<Vector3>>{first, second};
    };
    auto once = run(5u);
    auto again = run(5u);
    auto other = run(6u);
    // The engines made in run are gone by now, so the fixture's own engine is served again.
    activeWorld.Serve(tweens);
    EXPECT_EQ(once, again);
    // Would fail if the engine handed its seed unchanged to both shakes.
    EXPECT_NE(once[0], once[1]);  // each shake draws its own seed
    EXPECT_NE(once, other);
}

}  // namespace
}  // namespace engine
