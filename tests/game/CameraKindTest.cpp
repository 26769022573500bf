/*
 * Loads small JSON levels with a registry that holds just the game's own kinds and checks the
 * outcome: the exact error texts for two bad cameras, and the choice of main camera for a good
 * level. GameKindsOnly builds a fresh registry for each load, so no test leans on what another has
 * registered.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "content/KindRegistry.h"
#include "content/LevelTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "game/GameKinds.h"

namespace crownfield {
namespace {

using ::testing::ElementsAreArray;

KindRegistry GameKindsOnly() {
    KindRegistry kinds;
    game::RegisterKinds(kinds);
    return kinds;
}

class CameraErrors : public ::testing::TestWithParam<testing::LevelErrorCase> {};

// The match covers order and number as well as text, so an extra error fails the case just as a
// missing one does.
TEST_P(CameraErrors, ReportExactlyTheseErrors) {
    EXPECT_THAT(testing::LoadErrors(GameKindsOnly(), GetParam().level),
                ElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CameraErrors,
    ::testing::Values(
        testing::LevelErrorCase{
            "CameraLookingAtItself",
            R"({"camera": {"kind": "camera", "position": [1, 2, 3], "lookAt": [1, 2, 3]}})",
            {"camera.lookAt: must differ from position"}},
        testing::LevelErrorCase{
            "CameraWithFarBeforeNear",
            R"({"camera": {"kind": "camera", "position": [0, 5, -5], "lookAt": [0, 0, 0], "nearClip": 2, "farClip": 1}})",
            {"camera.farClip: must be greater than nearClip"}}),
    testing::LevelErrorCaseName);

TEST(CameraKind, OnlyTheMainCameraIsTagged) {
    engine::Engine engine;
    // The second camera leaves "main" out and is still the one found, so a camera counts as main
    // unless it says false.
    testing::BuildLevel(
        engine, GameKindsOnly(),
        R"({"cameras": [{"kind": "camera", "position": [0, 5, -5], "lookAt": [0, 0, 0], "main": false},
                        {"kind": "camera", "position": [0, 9, -2], "lookAt": [0, 0, 0]}]})");
    engine::render::Camera* main = engine::render::Camera::Main(engine.GetWorld());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetTransform().GetPosition(), engine::Vector3(0, 9, -2));
}

}  // namespace
}  // namespace crownfield
