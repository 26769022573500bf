#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Transform, WorldValuesFollowTheParentChain) {
    World world;
    SceneObject& parent = world.CreateObject("parent");
    parent.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    parent.GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    SceneObject& child = world.CreateObject("child", &parent);
    child.GetTransform().SetLocalPosition({0.0f, 0.0f, 2.0f});

    // Turning 90 degrees about y takes +z to +x.
    ExpectNear(child.GetTransform().GetPosition(), {3.0f, 0.0f, 0.0f});
    ExpectNear(child.GetTransform().Forward(), {1.0f, 0.0f, 0.0f});
    ExpectNear(parent.GetTransform().InverseTransformPoint({3.0f, 0.0f, 0.0f}), {0.0f, 0.0f, 2.0f});
    ExpectNear(parent.GetTransform().TransformDirection(Vector3::Forward()), {1.0f, 0.0f, 0.0f});
    ExpectNear(parent.GetTransform().InverseTransformDirection({1.0f, 0.0f, 0.0f}), Vector3::Forward());

    child.GetTransform().SetPosition({1.0f, 5.0f, 0.0f});
    ExpectNear(child.GetTransform().GetLocalPosition(), {0.0f, 5.0f, 0.0f});
}

TEST(Transform, LookRotationAndEulerRoundTrip) {
    struct Case {
        Vector3 direction;
        Vector3 expectedEuler;
    };
    for (const Case& c :
         {Case{{1, 0, 0}, {0, 90, 0}}, Case{{0, 0, -1}, {0, 180, 0}}, Case{{0, -1, 1}, {45, 0, 0}}}) {
        Quaternion q = Quaternion::LookRotation(c.direction);
        ExpectNear(q * Vector3::Forward(), c.direction.Normalized());
        ExpectNear(q.EulerAngles(), c.expectedEuler);
        ExpectNear(Quaternion::Euler(c.expectedEuler) * Vector3::Forward(), c.direction.Normalized());
    }
}

TEST(Transform, LookAtFacesTheTarget) {
    World world;
    SceneObject& object = world.CreateObject("o");
    object.GetTransform().SetPosition({2.0f, 0.0f, 2.0f});
    object.GetTransform().LookAt({2.0f, 0.0f, 10.0f});
    ExpectNear(object.GetTransform().Forward(), Vector3::Forward());
    object.GetTransform().LookAt({-5.0f, 0.0f, 2.0f});
    ExpectNear(object.GetTransform().Forward(), Vector3::Left());
}

}  // namespace
}  // namespace engine
