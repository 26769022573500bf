/*
 * Compares simulated bodies with the closed formulas of ballistic flight, bouncing and sliding
 * friction. A test drops a body, sets its properties, gives it an impulse or a velocity and runs
 * frames. The fixture's landing listener fills two parallel lists, time and impact speed, so index
 * i in both means the same touchdown. Tests that count landings from a launch first let the body
 * settle and then clear both lists.
 */
#include <cmath>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/Body.h"

namespace engine::physics::test {
namespace {

// The expected values below rest on this, so it has to match the gravity the bodies fall with.
constexpr float kGravity = 9.81f;

class Bodies : public PhysicsScene {
protected:
    Body& Drop(const Vector3& position) {
        SceneObject& object = Spawn("Piece", position);
        auto& body = object.AddComponent<Body>();
        // Attached before the first frame, so that the very first touchdown is recorded as well.
        body.onLanded.AddListener([this](float speed) {
            landingTimes.push_back(static_cast<float>(Time::RealtimeSinceStartup()));
            impactSpeeds.push_back(speed);
        });
        Frame();  // its physics step runs from the next frame on
        return body;
    }

    void RunFor(float seconds) {
        // Rounds instead of truncating, as a float quotient just below a whole number would lose a
        // step. One frame is taken to be one fixed step.
        const long frames = std::lround(seconds / FixedStep());
        for (long i = 0; i < frames; ++i)
            Frame();
    }

    std::vector<float> landingTimes;  // end of the step that touched down
    std::vector<float> impactSpeeds;
};

struct HopCase {
    float upSpeed;
    float sideSpeed;
    float mass;
    float gravityScale;
};

void PrintTo(const HopCase& c, std::ostream* out) {
    *out << "up " << c.upSpeed << ", side " << c.sideSpeed << ", mass " << c.mass << ", gravity x"
         << c.gravityScale;
}

class Hops : public Bodies, public ::testing::WithParamInterface<HopCase> {};

TEST_P(Hops, AHopLandsWhenBallisticMotionSaysAndWhereItSays) {
    const HopCase& c = GetParam();
    Body& body = Drop({1, 0, 2});
    body.SetMass(c.mass);
    body.SetGravityScale(c.gravityScale);
    body.SetFriction(1e6f);  // stops where it lands
    Frame();
    ASSERT_TRUE(body.IsGrounded()) << "a body on the ground rests there";
    // Coming to rest on the ground counts as a landing too. It is cleared below so that index 0 is
    // the end of the hop.
    ASSERT_EQ(landingTimes.size(), 1u);
    landingTimes.clear();
    impactSpeeds.clear();

    const float launchTime = static_cast<float>(Time::RealtimeSinceStartup());
    // An impulse changes speed by impulse / mass, so scaling by the mass gives the same launch
    // velocity for light and heavy bodies.
    body.AddImpulse(Vector3{c.sideSpeed, c.upSpeed, 0} * c.mass);
    EXPECT_FALSE(body.IsGrounded());
    const float gravity = kGravity * c.gravityScale;
    // Up and down take v / g each. At 4 m/s that is about 0.82 s, or 0.33 s with gravity scaled by
    // 2.5.
    const float flightTime = 2.0f * c.upSpeed / gravity;
    float highest = 0.0f;
    for (int i = 0; i < 1000 && landingTimes.empty(); ++i) {
        Frame();
        highest = std::max(highest, body.GetTransform().GetPosition().y);
    }

    ASSERT_EQ(landingTimes.size(), 1u);
    const float landedAfter = landingTimes[0] - launchTime;
    EXPECT_GE(landedAfter, flightTime - 1e-4f);
    EXPECT_LT(landedAfter, flightTime + FixedStep()) << "in the step that holds the touchdown";
    // Without drag a body comes down as fast as it went up. The tight tolerance demands the speed
    // at the touchdown itself, not at the end of the step.
    EXPECT_NEAR(impactSpeeds[0], c.upSpeed, 1e-3f);
    // The height is seen only at step ends, and the nearest one is at most half a step from the
    // peak. That misses up to g * step² / 8, a quarter of the tolerance.
    EXPECT_NEAR(highest, c.upSpeed * c.upSpeed / (2.0f * gravity),
                0.5f * gravity * FixedStep() * FixedStep());
    const Vector3 landed = body.GetTransform().GetPosition();
    EXPECT_NEAR(landed.x, 1.0f + c.sideSpeed * flightTime, 1e-3f) << "where the arc meets the ground";
    EXPECT_FLOAT_EQ(landed.y, 0.0f);
    EXPECT_FLOAT_EQ(landed.z, 2.0f);
    EXPECT_TRUE(body.IsGrounded());
}

INSTANTIATE_TEST_SUITE_P(LaunchSpeeds, Hops,
                         ::testing::Values(HopCase{1.0f, 0.0f, 1.0f, 1.0f}, HopCase{2.5f, 1.5f, 0.5f, 1.0f},
                                           HopCase{4.0f, -2.0f, 2.0f, 1.0f}, HopCase{6.2f, 3.0f, 4.0f, 1.0f},
                                           HopCase{4.0f, 1.0f, 1.0f, 2.5f}));

TEST_F(Bodies, BouncesLoseTheirShareOfSpeedUntilTheBodyRests) {
    Body& body = Drop({0, 0, 0});
    body.SetBounciness(0.5f);
    Frame();
    impactSpeeds.clear();
    landingTimes.clear();
    const float launchTime = static_cast<float>(Time::RealtimeSinceStartup());
    body.AddImpulse({0, 4.0f, 0});
    RunFor(3.0f);

    ASSERT_GE(impactSpeeds.size(), 3u);
    EXPECT_NEAR(impactSpeeds[0], 4.0f, 1e-3f);
    EXPECT_NEAR(impactSpeeds[1], 2.0f, 1e-3f);
    EXPECT_NEAR(impactSpeeds[2], 1.0f, 1e-3f);
    // Flights of 2 * 4 / g and 2 * 2 / g add up to about 1.22 s. Halving goes on to a total of
    // about 1.63 s, so the 3 s run covers the rest as well.
    const float secondTouch = 2.0f * 4.0f / kGravity + 2.0f * 2.0f / kGravity;
    EXPECT_GE(landingTimes[1] - launchTime, secondTouch - 1e-4f);
    EXPECT_LT(landingTimes[1] - launchTime, secondTouch + FixedStep());
    EXPECT_TRUE(body.IsGrounded());
    EXPECT_FLOAT_EQ(body.GetTransform().GetPosition().y, 0.0f);
}

TEST_F(Bodies, FrictionBrakesASlidingBodyToAStop) {
    Body& body = Drop({0, 0, 0});
    body.SetFriction(1.0f);
    body.SetVelocity({4, 0, -3});  // 5 m/s, stopping half-way through a step
    RunFor(2.0f);
    // Friction brakes at 1.0 * g, so 5 m/s ends after 25 / 19.62, about 1.27 m. The direction
    // (0.8, -0.6) splits this between x and z.
    const float stoppingDistance = 25.0f / (2.0f * 1.0f * kGravity);
    const Vector3 end = body.GetTransform().GetPosition();
    EXPECT_NEAR(end.x, 0.8f * stoppingDistance, 1e-4f);
    EXPECT_NEAR(end.z, -0.6f * stoppingDistance, 1e-4f);
    EXPECT_EQ(body.GetVelocity(), Vector3::Zero());
}

TEST_F(Bodies, ABodyLiftedOffTheGroundFallsToTheGroundHeight) {
    Body& body = Drop({0, 0, 0});
    // Set before the body's first physics step, so no landing at height 0 gets recorded.
    body.SetGroundHeight(-1.0f);
    Frame();
    ASSERT_TRUE(landingTimes.empty()) << "one metre above its ground, it falls";
    RunFor(1.0f);
    ASSERT_EQ(landingTimes.size(), 1u);
    // A fall of 1 m ends at about 4.43 m/s after 0.45 s, well within the second that is run.
    EXPECT_NEAR(impactSpeeds[0], std::sqrt(2.0f * kGravity * 1.0f), 1e-3f);
    EXPECT_FLOAT_EQ(body.GetTransform().GetPosition().y, -1.0f);
}

TEST_F(Bodies, WithoutGravityAnImpulseKeepsItsSpeed) {
    Body& body = Drop({0, 0, 0});
    body.SetUseGravity(false);
    body.SetMass(2.0f);
    // Divided by the mass of 2 this gives 1.5 m/s up and 0.5 m/s along z, which after one second
    // are also the distances in metres.
    body.AddImpulse({0, 3.0f, 1.0f});
    RunFor(1.0f);
    EXPECT_NEAR(body.GetTransform().GetPosition().y, 1.5f, 1e-3f);
    EXPECT_NEAR(body.GetTransform().GetPosition().z, 0.5f, 1e-3f);
    EXPECT_TRUE(landingTimes.empty());
}

TEST_F(Bodies, ADisabledBodyStandsStill) {
    Body& body = Drop({0, 2, 0});
    body.SetEnabled(false);
    // Falling 2 m takes about 0.64 s, so an enabled body would be on the ground by now.
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(body.GetTransform().GetPosition().y, 2.0f);
}

}  // namespace
}  // namespace engine::physics::test
