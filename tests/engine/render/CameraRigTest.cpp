/*
 * Checks how virtual cameras steer a real one. The live virtual camera is chosen by priority and
 * then by latest activation, and the rig on the real camera moves it to that pose as the engine
 * steps, easing over a blend time. Impulses add a shake that fades with age and distance and is
 * kept apart from the camera's transform. The tests therefore step the engine before they read a
 * pose or an amplitude. The last test covers a simpler follower that sits directly on a camera,
 * without a rig.
 */
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/render/CameraFollow.h"
#include "engine/render/CameraRig.h"
#include "engine/render/VirtualCamera.h"
#include "engine/time/Time.h"

namespace engine::render {
namespace {

// A main camera with a rig, and fixed virtual cameras placed along x looking down.
class CameraRigTest : public RenderTestScene {
protected:
    VirtualCamera& AddVirtualCamera(float x, float blendSeconds = 1.0f, bool enabled = true) {
        SceneObject& object = CreateObject("vcam", {x, 10, -10});
        object.GetTransform().SetRotation(Quaternion::Euler(45, 0, 0));
        // Set before the component is added, so a virtual camera created with enabled false does
        // not count as activated until a test switches its object on.
        object.SetActive(enabled);
        VirtualCamera& vcam = object.AddComponent<VirtualCamera>();
        vcam.SetBlendDuration(blendSeconds);
        return vcam;
    }
    float CameraX() const { return camera.GetTransform().GetPosition().x; }

    // Members are initialised in the order they are declared, so the camera must stay above the
    // rig that is added to its object.
    Camera& camera = CreateCamera({0, 10, -10}, {0, 0, 0});
    CameraRig& rig = camera.GetObject().AddComponent<CameraRig>();
};

TEST_F(CameraRigTest, LatestActivatedWinsAndDeactivatingReturnsToThePrevious) {
    VirtualCamera& a = AddVirtualCamera(0);
    VirtualCamera& b = AddVirtualCamera(10);
    VirtualCamera& c = AddVirtualCamera(20, 1.0f, false);
    EXPECT_EQ(VirtualCamera::Live(world()), &b);

    c.GetObject().SetActive(true);
    EXPECT_EQ(VirtualCamera::Live(world()), &c);
    c.GetObject().SetActive(false);
    EXPECT_EQ(VirtualCamera::Live(world()), &b);
    // Disabling the component takes the camera out of the choice just as deactivating its whole
    // object does.
    b.SetEnabled(false);
    EXPECT_EQ(VirtualCamera::Live(world()), &a);

    b.SetEnabled(true);
    a.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_EQ(VirtualCamera::Live(world()), &a) << "re-activating makes it the latest";
    // Takes effect on the choice at once, without a step in between.
    world().Destroy(a.GetObject());
    EXPECT_EQ(VirtualCamera::Live(world()), &b);
}

TEST_F(CameraRigTest, HigherPriorityBeatsRecency) {
    // The higher priority keeps this camera live although the other one, left at the default
    // priority, is activated later.
    VirtualCamera& overview = AddVirtualCamera(0);
    overview.SetPriority(5);
    AddVirtualCamera(10);
    EXPECT_EQ(VirtualCamera::Live(world()), &overview);
}

struct BlendPoint {
    float seconds;
    float fraction;  // of the way from the old pose to the new one
};

void PrintTo(const BlendPoint& c, std::ostream* out) {
    *out << "after " << c.seconds << " s";
}

class CameraBlendTest : public CameraRigTest, public ::testing::WithParamInterface<BlendPoint> {};

TEST_P(CameraBlendTest, BlendEasesFromTheOldPoseToTheNewOverTheDuration) {
    // A duration of zero cuts straight to the pose, so a single step settles the real camera at x
    // = 0 before the measured blend begins.
    AddVirtualCamera(0, 0.0f);
    engine.Step(kFrame);
    EXPECT_NEAR(CameraX(), 0.0f, 1e-4f);

    AddVirtualCamera(10, 1.0f);
    StepSeconds(GetParam().seconds);
    // The fraction follows 3t^2 - 2t^3: after 0.25 s of a one-second blend it is 0.1875 - 0.03125
    // = 0.15625, so x is 1.5625. The length comes from the camera being blended to, as the old one
    // has a duration of zero.
    EXPECT_NEAR(CameraX(), 10.0f * GetParam().fraction, 1e-3f);
    EXPECT_EQ(rig.IsBlending(), GetParam().fraction < 1.0f);
}

// Smooth start and end, symmetric about the middle: halfway at half the duration.
INSTANTIATE_TEST_SUITE_P(Points, CameraBlendTest,
                         ::testing::Values(BlendPoint{0.25f, 0.15625f}, BlendPoint{0.5f, 0.5f},
                                           BlendPoint{0.75f, 0.84375f}, BlendPoint{1.0f, 1.0f},
                                           BlendPoint{2.0f, 1.0f}));

TEST_F(CameraRigTest, BlendsRunOnRealTimeAndFinishWhileTheGameIsPaused) {
    AddVirtualCamera(0, 0.0f);
    engine.Step(kFrame);
    // Game time stands still from here on, so a blend driven by it would never leave x = 0.
    Time::SetTimeScale(0.0f);
    AddVirtualCamera(10, 1.0f);
    StepSeconds(0.5f);
    EXPECT_NEAR(CameraX(), 5.0f, 1e-3f);
    StepSeconds(0.5f);
    EXPECT_NEAR(CameraX(), 10.0f, 1e-3f);
}

TEST_F(CameraRigTest, DeactivatingBlendsBackToThePreviousCamera) {
    AddVirtualCamera(0, 0.0f);
    VirtualCamera& closeUp = AddVirtualCamera(10, 0.5f);
    StepSeconds(1.0f);
    EXPECT_NEAR(CameraX(), 10.0f, 1e-3f);
    // The camera that becomes live again has a duration of zero. If the way back took its length
    // from that camera, the view would jump, which the check after one step rules out.
    closeUp.SetEnabled(false);
    engine.Step(kFrame);
    EXPECT_GT(CameraX(), 9.0f) << "no jump: it eases back";
    StepSeconds(1.0f);
    EXPECT_NEAR(CameraX(), 0.0f, 1e-3f);
}

TEST_F(CameraRigTest, FollowingCameraKeepsItsOffsetFromTheMovingTarget) {
    SceneObject& hero = CreateObject("hero", {3, 0, 4});
    VirtualCamera& follow = AddVirtualCamera(0, 0.0f);
    follow.Follow(&hero, {0, 12, -8});
    follow.SetLookAtTarget(true);
    engine.Step(kFrame);
    // Hero (3, 0, 4) plus offset (0, 12, -8). With no blend time the move is complete after one
    // step, and likewise after the hero moves.
    ExpectNear(camera.GetTransform().GetPosition(), {3, 12, -4});
    hero.GetTransform().SetPosition({-2, 0, 1});
    engine.Step(kFrame);
    ExpectNear(camera.GetTransform().GetPosition(), {-2, 12, -7});
    // The direction from the camera to the hero is the negated offset, so it stays the same
    // wherever the hero goes.
    ExpectNear(camera.GetTransform().Forward(), Vector3{0, -12, 8}.Normalized());
    Vector3 onScreen = camera.WorldToScreenPoint(hero.GetTransform().GetPosition());
    EXPECT_NEAR(onScreen.x, camera.GetPixelWidth() * 0.5f, 0.01f);
}

// One impulse of strength 2, lasting 1 s with a radius of 20, seen at a given age and distance.
struct ImpulseCase {
    float age;
    float distance;
    float expected;
};

void PrintTo(const ImpulseCase& c, std::ostream* out) {
    *out << "age " << c.age << " s at distance " << c.distance;
}

class ImpulseDecayTest : public ::testing::TestWithParam<ImpulseCase> {};

TEST_P(ImpulseDecayTest, FadesWithTimeAndDistance) {
    const ImpulseCase& c = GetParam();
    // Strength falls with the square of the remaining time and linearly with distance: at age 0.5
    // and distance 10 it is 2 * 0.5^2 * 0.5 = 0.25. At distance 30 the linear part would be
    // negative, so the result has to stop at zero.
    EXPECT_NEAR(CameraRig::ImpulseAmplitude(2.0f, c.age, 1.0f, c.distance, 20.0f), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Decay, ImpulseDecayTest,
                         ::testing::Values(ImpulseCase{0.0f, 0.0f, 2.0f}, ImpulseCase{0.5f, 0.0f, 0.5f},
                                           ImpulseCase{0.0f, 10.0f, 1.0f}, ImpulseCase{0.5f, 10.0f, 0.25f},
                                           ImpulseCase{1.0f, 0.0f, 0.0f}, ImpulseCase{0.0f, 20.0f, 0.0f},
                                           ImpulseCase{0.2f, 30.0f, 0.0f}));

TEST_F(CameraRigTest, ImpulseShakesTheViewNotTheTransformAndDiesAway) {
    AddVirtualCamera(0, 0.0f);
    engine.Step(kFrame);
    const Vector3 rest = camera.GetTransform().GetPosition();
    // Distance to an impulse is measured from the ground point the camera looks at and not from
    // the camera, so an impulse placed here is felt at full strength.
    auto lookedAt = IntersectGroundPlane({rest, camera.GetTransform().Forward()});
    ASSERT_TRUE(lookedAt.has_value());

    CameraRig::Impulse(world(), *lookedAt, 1.0f, 0.5f, 20.0f);
    engine.Step(kFrame);
    float nearAmplitude = rig.GetShakeAmplitude();
    // The step that picks up the impulse also ages it by one frame, so the amplitude is already
    // slightly below full strength.
    EXPECT_NEAR(nearAmplitude, CameraRig::ImpulseAmplitude(1.0f, kFrame, 0.5f, 0.0f, 20.0f), 1e-4f);
    ExpectNear(camera.GetTransform().GetPosition(), rest);
    float maxOffset = 0.0f;
    for (int i = 0; i < 10; ++i) {
        // The offset at a single frame may happen to be small, so the largest one over ten frames
        // is used to show that the view really moves.
        maxOffset = std::max(maxOffset, camera.GetShakeOffset().Magnitude());
        engine.Step(kFrame);
    }
    EXPECT_GT(maxOffset, 0.1f);
    EXPECT_LT(rig.GetShakeAmplitude(), nearAmplitude) << "fades with time";

    // Together with the frames above, this takes the impulse past its 0.5 s, after which the
    // amplitude must be exactly zero and not just small.
    StepSeconds(0.5f);
    EXPECT_EQ(rig.GetShakeAmplitude(), 0.0f);
    ExpectNear(camera.GetShakeOffset(), Vector3::Zero());

    CameraRig::Impulse(world(), *lookedAt + Vector3{10, 0, 0}, 1.0f, 0.5f, 20.0f);
    engine.Step(kFrame);
    // 10 units away with a radius of 20 halves the amplitude. Both readings are taken one frame
    // after the impulse, so the age does not disturb the comparison.
    EXPECT_NEAR(rig.GetShakeAmplitude(), nearAmplitude * 0.5f, 1e-4f)
        << "half as strong halfway to the radius";
    // Lets the previous impulse run out, so that the zero below comes from the distance of 25
    // alone and no earlier shake is mixed in.
    StepSeconds(1.0f);
    CameraRig::Impulse(world(), *lookedAt + Vector3{25, 0, 0}, 1.0f, 0.5f, 20.0f);
    engine.Step(kFrame);
    EXPECT_EQ(rig.GetShakeAmplitude(), 0.0f) << "too far away to feel";
}

TEST_F(CameraRigTest, ImpulseSourceShakesFromItsPosition) {
    AddVirtualCamera(0, 0.0f);
    engine.Step(kFrame);
    auto lookedAt =
        IntersectGroundPlane({camera.GetTransform().GetPosition(), camera.GetTransform().Forward()});
    // Placed at the looked-at point so the distance is zero, and only strength and age shape the
    // expected amplitude. Duration and radius keep their defaults and are read back from the
    // source.
    ImpulseSource& source = CreateObject("catapult", *lookedAt).AddComponent<ImpulseSource>();
    source.strength = 0.8f;
    source.GenerateImpulse();
    engine.Step(kFrame);
    EXPECT_NEAR(rig.GetShakeAmplitude(),
                CameraRig::ImpulseAmplitude(0.8f, kFrame, source.duration, 0.0f, source.radius), 1e-4f);
}

class CameraFollowTest : public RenderTestScene {};

TEST_F(CameraFollowTest, StartsOnTheTargetAndEasesAfterIt) {
    SceneObject& hero = CreateObject("hero", {4, 0, 4});
    Camera& camera = CreateCamera({0, 0, 0}, {0, 0, 1});
    CameraFollow& follow = camera.GetObject().AddComponent<CameraFollow>();
    follow.SetTarget(&hero);
    follow.SetOffset({0, 10, -6});
    engine.Step(kFrame);
    // The first step goes straight to target plus offset, (4, 0, 4) + (0, 10, -6), with no easing
    // from the place where the camera was created.
    ExpectNear(camera.GetTransform().GetPosition(), {4, 10, -2}, 1e-3f);
    Vector3 onScreen = camera.WorldToScreenPoint(hero.GetTransform().GetPosition());
    EXPECT_NEAR(onScreen.y, camera.GetPixelHeight() * 0.5f, 0.01f) << "tilted down at the target";

    hero.GetTransform().SetPosition({8, 0, 4});
    engine.Step(kFrame);
    float x = camera.GetTransform().GetPosition().x;
    EXPECT_GT(x, 4.0f);
    EXPECT_LT(x, 8.0f) << "eases rather than jumps";
    StepSeconds(2.0f);
    // Easing closes in on the goal gradually, so the tolerance here is wider than for the first
    // placement.
    ExpectNear(camera.GetTransform().GetPosition(), {8, 10, -2}, 1e-2f);
}

}  // namespace
}  // namespace engine::render
