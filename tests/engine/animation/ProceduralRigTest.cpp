#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AnimationTestScene.h"
#include "engine/animation/ProceduralMotion.h"
#include "engine/animation/ProceduralRig.h"

namespace engine::animation {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

constexpr std::string_view kRigTable = R"({
  "parameters": [
    {"name": "Speed", "type": "float"},
    {"name": "Mining", "type": "trigger"},
    {"name": "Riding", "type": "trigger"}
  ],
  "states": [
    {"name": "Idle", "length": 2, "motion": "idle"},
    {"name": "Walk", "length": 0.6, "motion": "walk"},
    {"name": "Mining", "length": 1, "motion": "mine"},
    {"name": "Riding", "length": 0.8, "motion": "ride"}
  ],
  "transitions": [
    {"from": "Idle", "when": "Speed > 0.1", "to": "Walk"},
    {"from": "Walk", "when": "Speed <= 0.1", "to": "Idle"},
    {"from": "any", "trigger": "Mining", "to": "Mining"},
    {"from": "any", "trigger": "Riding", "to": "Riding"}
  ]
})";

float AngleBetween(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Angle(a, b);
}

// A character whose model has the parts given, each at a rest place of its own.
class ProceduralRigScene : public AnimationTestScene {
protected:
    void Build(const std::vector<std::string>& partNames) {
        animator_ = &MakeCharacter(kRigTable);
        SceneObject& model = engine_.GetWorld().CreateObject("Model", character_);
        float x = -0.3f;
        for (const std::string& name : partNames) {
            SceneObject& part = engine_.GetWorld().CreateObject(name, &model);
            part.GetTransform().SetLocalPosition({x, 0.8f, 0.0f});
            x += 0.1f;
        }
        rig_ = &model.AddComponent<ProceduralRig>();
    }

    Transform& Part(std::string_view name) {
        return character_->FindChild("Model/" + std::string(name))->GetTransform();
    }

    // Lowest and highest local height of a part over the frames.
    std::pair<float, float> HeightRange(std::string_view name, int frames) {
        float low = 1e9f;
        float high = -1e9f;
        for (int i = 0; i < frames; ++i) {
            Run(1, kFrame);
            float y = Part(name).GetLocalPosition().y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
        return {low, high};
    }

    Animator* animator_ = nullptr;
    ProceduralRig* rig_ = nullptr;
};

const std::vector<std::string> kFullModel = {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR", "Tool"};

TEST_F(ProceduralRigScene, WalkingBobsTheBodyAndSwingsTheLegsInOpposition) {
    Build(kFullModel);
    animator_->SetFloat("Speed", 1.0f);
    Run(30, kFrame);                             // past the blend into the walk
    auto [low, high] = HeightRange("Body", 36);  // one stride
    EXPECT_GT(high - low, 0.03f);
    EXPECT_GE(low, 0.8f - 1e-4f) << "the bob lifts the body from its rest height";

    float leftPitch = 0.0f;
    float rightPitch = 0.0f;
    for (int i = 0; i < 36 && std::abs(leftPitch) < 0.3f; ++i) {
        Run(1, kFrame);
        leftPitch = (Part("LegL").GetLocalRotation() * Vector3::Down()).z;
        rightPitch = (Part("LegR").GetLocalRotation() * Vector3::Down()).z;
    }
    EXPECT_LT(leftPitch * rightPitch, 0.0f) << "one foot forward, the other back";
}

TEST_F(ProceduralRigScene, AFasterWalkTakesLongerStrides) {
    Build(kFullModel);
    animator_->SetFloat("Speed", 0.3f);
    Run(30, kFrame);
    auto [slowLow, slowHigh] = HeightRange("Body", 36);
    animator_->SetFloat("Speed", 1.0f);
    Run(30, kFrame);
    auto [fastLow, fastHigh] = HeightRange("Body", 36);
    EXPECT_GT(fastHigh - fastLow, 2.0f * (slowHigh - slowLow));
}

TEST_F(ProceduralRigScene, MissingPartsAreSkipped) {
    Build({"Body", "LegL"});
    Run(1, kFrame);  // the rig finds its parts when it starts
    EXPECT_TRUE(rig_->HasPart(RigPart::Body));
    EXPECT_FALSE(rig_->HasPart(RigPart::ArmR));
    animator_->SetFloat("Speed", 1.0f);
    Run(30, kFrame);
    auto [low, high] = HeightRange("Body", 36);
    EXPECT_GT(high - low, 0.03f);
    EXPECT_GT(AngleBetween(Part("LegL").GetLocalRotation(), Quaternion::Identity()), 1.0f);
}

TEST_F(ProceduralRigScene, RidingSeatsTheCharacterLowWithLegsApart) {
    Build(kFullModel);
    animator_->SetTrigger("Riding");
    Run(30, kFrame);
    EXPECT_LT(Part("Body").GetLocalPosition().y, 0.8f - 0.15f);
    Vector3 leftFoot = Part("LegL").GetLocalRotation() * Vector3::Down();
    Vector3 rightFoot = Part("LegR").GetLocalRotation() * Vector3::Down();
    EXPECT_LT(leftFoot.x, -0.2f);
    EXPECT_GT(rightFoot.x, 0.2f);
    EXPECT_GT(leftFoot.z, 0.5f) << "thighs forward, as when sitting";
}

TEST_F(ProceduralRigScene, MiningRaisesTheArmBeforeTheStrike) {
    Build(kFullModel);
    animator_->SetTrigger("Mining");
    float highestHand = -1.0f;
    for (int i = 0; i < 60; ++i) {
        Run(1, kFrame);
        highestHand = std::max(highestHand, (Part("ArmR").GetLocalRotation() * Vector3::Down()).y);
    }
    EXPECT_GT(highestHand, 0.5f) << "the hanging arm swings up over the head";
}

TEST_F(ProceduralRigScene, AToolHeldInTheHandIsNotTurnedTwice) {
    animator_ = &MakeCharacter(kRigTable);
    SceneObject& model = engine_.GetWorld().CreateObject("Model", character_);
    SceneObject& arm = engine_.GetWorld().CreateObject("ArmR", &model);
    SceneObject& tool = engine_.GetWorld().CreateObject("Tool", &arm);
    model.AddComponent<ProceduralRig>();
    animator_->SetTrigger("Mining");
    float largestArmTurn = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Run(1, kFrame);
        largestArmTurn = std::max(largestArmTurn, AngleBetween(arm.GetTransform().GetLocalRotation(), {}));
        EXPECT_LT(AngleBetween(tool.GetTransform().GetLocalRotation(), {}), 0.1f) << "frame " << i;
    }
    EXPECT_GT(largestArmTurn, 90.0f);
}

TEST_F(ProceduralRigScene, DisablingTheRigPutsThePartsBackAtRest) {
    Build(kFullModel);
    animator_->SetFloat("Speed", 1.0f);
    Run(20, kFrame);
    ASSERT_GT(AngleBetween(Part("LegL").GetLocalRotation(), {}), 1.0f);
    rig_->SetEnabled(false);
    EXPECT_EQ(Part("LegL").GetLocalRotation(), Quaternion::Identity());
    EXPECT_EQ(Part("Body").GetLocalPosition(), (Vector3{-0.3f, 0.8f, 0.0f}));
}

TEST(ProceduralMotion, StandingStillInTheWalkIsTheRestPose) {
    for (float phase : {0.0f, 0.25f, 0.6f}) {
        RigPose pose = EvaluateMotion(MotionKind::Walk, phase, 0.0f);
        for (RigPart part : kRigParts) {
            EXPECT_EQ(pose[part].offset, Vector3::Zero()) << RigPartName(part);
            EXPECT_EQ(pose[part].angles, Vector3::Zero()) << RigPartName(part);
        }
    }
}

}  // namespace
}  // namespace engine::animation
