/*
 * Plays character motions on a procedural rig and judges the poses by where the limbs point, then
 * checks that the motion names lead to different poses. The rig tests fire a trigger, run frames
 * and read the local transforms of the parts. Turning Vector3::Down() by a limb's rotation gives
 * the direction in which that hanging limb now points. The last test needs no rig and asks the
 * motion library directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>

#include "engine/animation/RigScene.h"
#include "player/CharacterMotions.h"

namespace crownfield {
namespace {

using engine::Vector3;
using engine::animation::kFullModel;
using engine::animation::ProceduralRigScene;

// The "motion" values must be names that the library passed to Build knows. Both triggers lead
// from any state, so a test reaches its pose without walking through other states first.
constexpr std::string_view kCharacterTable = R"({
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

// The game's characters on the rig, with the motions the game registers.
class CharacterMotionScene : public ProceduralRigScene {
protected:
    void SetUp() override { Build(kFullModel, kCharacterTable, CharacterMotions()); }
};

TEST_F(CharacterMotionScene, RidingSeatsTheCharacterLowWithLegsApart) {
    animator_->SetTrigger("Riding");
    Run(30, kFrame);
    EXPECT_LT(Part("Body").GetLocalPosition().y, 0.8f - 0.15f);
    Vector3 leftFoot = Part("LegL").GetLocalRotation() * Vector3::Down();
    Vector3 rightFoot = Part("LegR").GetLocalRotation() * Vector3::Down();
    EXPECT_LT(leftFoot.x, -0.2f);
    EXPECT_GT(rightFoot.x, 0.2f);
    EXPECT_GT(leftFoot.z, 0.5f) << "thighs forward, as when sitting";
}

TEST_F(CharacterMotionScene, MiningRaisesTheArmBeforeTheStrike) {
    animator_->SetTrigger("Mining");
    // The peak over all 60 frames is kept because the arm rises and falls within the clip. A
    // hanging arm points at y = -1, the lowest value a unit direction can have, so the search
    // starts there.
    float highestHand = -1.0f;
    for (int i = 0; i < 60; ++i) {
        Run(1, kFrame);
        highestHand = std::max(highestHand, (Part("ArmR").GetLocalRotation() * Vector3::Down()).y);
    }
    EXPECT_GT(highestHand, 0.5f) << "the hanging arm swings up over the head";
}

// Each name the characters' tables use plays a pose of its own (a motion registered under the wrong
// name would show one character doing another's work).
TEST(CharacterMotions, EachNameHasAPoseOfItsOwn) {
    const std::string_view names[] = {"idle", "walk", "mine", "harvest", "attack", "ride", "ride-cart"};
    const engine::animation::MotionLibrary& motions = CharacterMotions();
    std::set<engine::animation::MotionPose> poses;
    for (std::string_view name : names) {
        const engine::animation::ProceduralMotion* motion = motions.Find(name);
        ASSERT_NE(motion, nullptr) << name;
        // The set refuses a pose it already holds, so second is false for the later of two names
        // that share one.
        EXPECT_TRUE(poses.insert(motion->pose).second) << name << " shares its pose";
    }
}

}  // namespace
}  // namespace crownfield
