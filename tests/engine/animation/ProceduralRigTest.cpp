/*
 * Checks how a ProceduralRig moves the named parts of a model from the motions of the animator's
 * current state. Most tests build a model, set a parameter, run past the blend and then measure
 * heights or angles, as exact poses would tie them to the shape of the motion. They also cover the
 * rig's limits: absent parts, objects that are not parts, and the return to rest when it is
 * disabled. The last test calls WalkMotion directly, without a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RigScene.h"
#include "engine/animation/ProceduralMotion.h"
#include "engine/animation/ProceduralRig.h"

namespace engine::animation {
namespace {

constexpr std::string_view kRigTable = R"({
  "parameters": [
    {"name": "Speed", "type": "float"},
    {"name": "Reach", "type": "trigger"}
  ],
  "states": [
    {"name": "Idle", "length": 2, "motion": "idle"},
    {"name": "Walk", "length": 0.6, "motion": "walk"},
    {"name": "Reach", "length": 1, "motion": "reach"}
  ],
  "transitions": [
    {"from": "Idle", "when": "Speed > 0.1", "to": "Walk"},
    {"from": "Walk", "when": "Speed <= 0.1", "to": "Idle"},
    {"from": "any", "trigger": "Reach", "to": "Reach"}
  ]
})";

TEST_F(ProceduralRigScene, WalkingBobsTheBodyAndSwingsTheLegsInOpposition) {
    Build(kFullModel, kRigTable);
    animator_->SetFloat("Speed", 1.0f);
    Run(30, kFrame);                             // past the blend into the walk
    // The range has to span a whole stride to catch both the lowest and the highest point. The
    // count of 36 depends on Walk's length, so change the two together.
    auto [low, high] = HeightRange("Body", 36);  // one stride
    EXPECT_GT(high - low, 0.03f);
    EXPECT_GE(low, 0.8f - 1e-4f) << "the bob lifts the body from its rest height";

    float leftPitch = 0.0f;
    float rightPitch = 0.0f;
    // Waits for the left leg to swing clearly, at most one stride. The z of the turned down vector
    // is the sine of the swing, so 0.3 is about 17 degrees. Sampling at a fixed frame could hit
    // the moment when both legs pass the middle and the product is near 0.
    for (int i = 0; i < 36 && std::abs(leftPitch) < 0.3f; ++i) {
        Run(1, kFrame);
        leftPitch = (Part("LegL").GetLocalRotation() * Vector3::Down()).z;
        rightPitch = (Part("LegR").GetLocalRotation() * Vector3::Down()).z;
    }
    EXPECT_LT(leftPitch * rightPitch, 0.0f) << "one foot forward, the other back";
}

TEST_F(ProceduralRigScene, AFasterWalkTakesLongerStrides) {
    Build(kFullModel, kRigTable);
    animator_->SetFloat("Speed", 0.3f);
    Run(30, kFrame);
    auto [slowLow, slowHigh] = HeightRange("Body", 36);
    animator_->SetFloat("Speed", 1.0f);
    // Lets the change of speed settle, so that the second range holds no frames of the slower
    // walk.
    Run(30, kFrame);
    auto [fastLow, fastHigh] = HeightRange("Body", 36);
    EXPECT_GT(fastHigh - fastLow, 2.0f * (slowHigh - slowLow));
}

TEST_F(ProceduralRigScene, MissingPartsAreSkipped) {
    Build({"Body", "LegL"}, kRigTable);
    Run(1, kFrame);  // the rig finds its parts when it starts
    EXPECT_TRUE(rig_->HasPart(RigPart::Body));
    EXPECT_FALSE(rig_->HasPart(RigPart::ArmR));
    animator_->SetFloat("Speed", 1.0f);
    Run(30, kFrame);
    auto [low, high] = HeightRange("Body", 36);
    // The parts that do exist must still move, so a missing one may not stop the rest of the pose.
    EXPECT_GT(high - low, 0.03f);
    EXPECT_GT(AngleBetween(Part("LegL").GetLocalRotation(), Quaternion::Identity()), 1.0f);
}

TEST_F(ProceduralRigScene, AToolHeldInTheHandIsNotTurnedTwice) {
    animator_ = &MakeCharacter(kRigTable);
    // Built by hand to hang an extra object under the arm. The tool follows its parent's turn, so
    // its own local rotation has to stay at rest; turning it as well would add the angle twice.
    SceneObject& model = engine_.GetWorld().CreateObject("Model", character_);
    SceneObject& arm = engine_.GetWorld().CreateObject("ArmR", &model);
    SceneObject& tool = engine_.GetWorld().CreateObject("Tool", &arm);
    model.AddComponent<ProceduralRig>();
    animator_->SetTrigger("Reach");
    float largestArmTurn = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Run(1, kFrame);
        largestArmTurn = std::max(largestArmTurn, AngleBetween(arm.GetTransform().GetLocalRotation(), {}));
        EXPECT_LT(AngleBetween(tool.GetTransform().GetLocalRotation(), {}), 0.1f) << "frame " << i;
    }
    // Proves that the arm did swing. With a still arm the tool checks above would pass without
    // testing anything.
    EXPECT_GT(largestArmTurn, 90.0f);
}

TEST_F(ProceduralRigScene, DisablingTheRigPutsThePartsBackAtRest) {
    Build(kFullModel, kRigTable);
    animator_->SetFloat("Speed", 1.0f);
    Run(20, kFrame);
    ASSERT_GT(AngleBetween(Part("LegL").GetLocalRotation(), {}), 1.0f);
    // No frame is run after this, so the rest pose must be restored by the call itself, and
    // exactly, not by blending back.
    rig_->SetEnabled(false);
    EXPECT_EQ(Part("LegL").GetLocalRotation(), Quaternion::Identity());
    EXPECT_EQ(Part("Body").GetLocalPosition(), (Vector3{-0.3f, 0.8f, 0.0f}));
}

TEST(ProceduralMotion, StandingStillInTheWalkIsTheRestPose) {
    // Several phases are tried because a swing can pass through zero at one of them by chance.
    for (float phase : {0.0f, 0.25f, 0.6f}) {
        RigPose pose = WalkMotion(phase, 0.0f);
        for (RigPart part : kRigParts) {
            EXPECT_EQ(pose[part].offset, Vector3::Zero()) << RigPartName(part);
            EXPECT_EQ(pose[part].angles, Vector3::Zero()) << RigPartName(part);
        }
    }
}

}  // namespace
}  // namespace engine::animation
