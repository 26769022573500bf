#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "support/FrameStepping.h"

namespace engine::render {

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// An engine with a world to put cameras and renderers in, stepped one frame at a time.
class RenderTestScene : public ::testing::Test {
protected:
    static constexpr float kFrame = support::kFrame;

    World& world() { return engine.GetWorld(); }

    SceneObject& CreateObject(std::string name, const Vector3& position = {}) {
        SceneObject& object = world().CreateObject(std::move(name));
        object.GetTransform().SetPosition(position);
        return object;
    }

    // A main camera at `position` looking at `target`.
    Camera& CreateCamera(const Vector3& position, const Vector3& target, std::string tag = "MainCamera") {
        SceneObject& object = CreateObject("camera", position);
        object.SetTag(std::move(tag));
        object.GetTransform().LookAt(target);
        return object.AddComponent<Camera>();
    }

    void StepSeconds(float seconds, float frame = kFrame) { support::StepSeconds(engine, seconds, frame); }

    Engine engine;
};

}  // namespace engine::render
