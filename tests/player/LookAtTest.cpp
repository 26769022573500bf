/*
 * Checks which way an object with LookAt faces after one frame, with a target set and without one.
 * The fixture owns an engine and builds cameras that are tagged as main or not. The tests place
 * objects around the origin and read the sign's forward vector, which is a plain axis direction in
 * these layouts.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "player/LookAt.h"

namespace crownfield {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class LookAtTarget : public ::testing::Test {
protected:
    engine::SceneObject& Camera(const engine::Vector3& position, bool main) {
        engine::SceneObject& camera = engine.GetWorld().CreateObject(main ? "Main Camera" : "Camera");
        if (main)
            camera.SetTag(engine::render::Camera::kMainCameraTag);
        camera.GetTransform().SetPosition(position);
        camera.AddComponent<engine::render::Camera>();
        return camera;
    }

    engine::Vector3 Facing(const engine::SceneObject& object) const {
        return object.GetTransform().Forward();
    }

    engine::Engine engine;
};

TEST_F(LookAtTarget, WithoutATargetItFacesTheMainCamera) {
    // The untagged camera is created first and stands on another axis. Facing it would give a
    // forward x of 1, so the result tells the two cameras apart.
    Camera({10.0f, 0.0f, 0.0f}, false);
    Camera({0.0f, 0.0f, -5.0f}, true);
    engine::SceneObject& sign = engine.GetWorld().CreateObject("Sign");
    sign.AddComponent<LookAt>();
    engine.Step(kFrame);
    const engine::Vector3 forward = Facing(sign);
    EXPECT_NEAR(forward.z, -1.0f, 1e-5f);
    EXPECT_NEAR(forward.x, 0.0f, 1e-5f);
}

TEST_F(LookAtTarget, ItFollowsTheTargetAndAddsItsOwnTurn) {
    engine::SceneObject& target = engine.GetWorld().CreateObject("Target");
    target.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    engine::SceneObject& sign = engine.GetWorld().CreateObject("Sign");
    LookAt& look = sign.AddComponent<LookAt>();
    look.SetTarget(&target);
    look.rotation = {0.0f, 180.0f, 0.0f};
    engine.Step(kFrame);
    EXPECT_NEAR(Facing(sign).x, -1.0f, 1e-5f) << "turned half round from the target";

    // With the extra turn cleared and the target moved, the sign must face straight at the new
    // place; a turn that built up from frame to frame would show here.
    look.rotation = {};
    target.GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    engine.Step(kFrame);
    EXPECT_NEAR(Facing(sign).z, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace crownfield
