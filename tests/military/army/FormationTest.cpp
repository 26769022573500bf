/*
 * Checks where a formation places its members, when it works the slots out, and what it pays when
 * a member dies. The recruits stand well away from the formation's point, so a slot read back
 * through FormationPosition cannot be mistaken for a starting place. Timing matters throughout:
 * soldiers placed before Start have their slots right after it, while soldiers added later only
 * mark the formation dirty and get theirs in the next Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArmyScene.h"
#include "engine/core/World.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"

namespace crownfield {
namespace {

using engine::Vector3;
using engine::testing::ScopedDataFolder;
using testing::ArmyScene;

constexpr float kTolerance = 1e-4f;
const Vector3 kOrigin{4.0f, 0.0f, -6.0f};

void ExpectAt(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class FormationTest : public ::testing::Test {
protected:
    // `count` recruits in a formation at kOrigin with slots 1 apart, standing somewhere else.
    std::vector<SoldierController*> Members(FormationController& formation, int count) {
        // Returned in the order they were added, which is also the order of the slots, so
        // members[2] holds the third slot.
        std::vector<SoldierController*> members;
        for (int i = 0; i < count; ++i) {
            members.push_back(&army.Soldier({-15.0f + 1.5f * static_cast<float>(i), 0.0f, 15.0f}, true));
            formation.AddSoldier(*members.back());
        }
        return members;
    }

    // The folder comes before the scene because the scene is built from it, and members are
    // initialised in the order they are declared.
    ScopedDataFolder data;
    ArmyScene army{data};
};

struct SlotCase {
    int members;
    std::vector<std::pair<int, Vector3>> slots;  // member index, slot relative to the formation's point
};

TEST_F(FormationTest, MembersFillRowsAlongXCentredOnThePoint) {
    // Rows fill from the far side (+z) to the near one, and a short last row starts at the left
    // instead of being centred. Ten members stand in rows of four, four and two: index 3 ends the
    // first row at x 1.5, index 4 starts the second at -1.5, and index 9 is second in the last row
    // at -0.5.
    const std::vector<SlotCase> cases = {
        {1, {{0, {0, 0, 0}}}},
        {3, {{0, {-0.5f, 0, 0.5f}}, {1, {0.5f, 0, 0.5f}}, {2, {-0.5f, 0, -0.5f}}}},
        {4, {{0, {-0.5f, 0, 0.5f}}, {1, {0.5f, 0, 0.5f}}, {2, {-0.5f, 0, -0.5f}}, {3, {0.5f, 0, -0.5f}}}},
        {10,
         {{0, {-1.5f, 0, 1}},
          {3, {1.5f, 0, 1}},
          {4, {-1.5f, 0, 0}},
          {8, {-1.5f, 0, -1}},
          {9, {-0.5f, 0, -1}}}},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.members) + " members");
        // Each case gets its own folder and scene, so no soldier or saved state of the case before
        // it counts in the layout.
        ScopedDataFolder folder;
        ArmyScene field(folder);
        FormationController& formation = field.Formation(kOrigin);
        std::vector<SoldierController*> members;
        for (int i = 0; i < c.members; ++i) {
            members.push_back(&field.Soldier({-15.0f + 1.5f * static_cast<float>(i), 0.0f, 15.0f}, true));
            formation.AddPlacedSoldier(*members.back());
        }
        field.Start();
        for (const auto& [index, slot] : c.slots)
            ExpectAt(members[static_cast<size_t>(index)]->FormationPosition(), kOrigin + slot);
    }
}

TEST_F(FormationTest, AddsOfOneFrameAreLaidOutOnceInTheNext) {
    FormationController& formation = army.Formation(kOrigin);
    army.Start();
    const std::vector<SoldierController*> members = Members(formation, 3);
    EXPECT_TRUE(formation.IsDirty());
    // Until the layout runs, a new member's slot is the place where it stands: the third recruit
    // starts at x = -15 + 2 * 1.5 = -12.
    ExpectAt(members[2]->FormationPosition(), {-12.0f, 0.0f, 15.0f});
    army.Step();
    EXPECT_FALSE(formation.IsDirty());
    ExpectAt(members[2]->FormationPosition(), kOrigin + Vector3{-0.5f, 0.0f, -0.5f});
    EXPECT_EQ(members[0]->GetObject().GetParent(), &formation.GetObject()) << "members go under its content";
}

// A member destroyed without dying (a kingdom soldier saved as dead) keeps no slot: the next layout
// counts only the members that are left.
TEST_F(FormationTest, AMemberDestroyedWithoutADeathIsDroppedBeforeTheNextLayout) {
    FormationController& formation = army.Formation(kOrigin);
    army.Start();
    const std::vector<SoldierController*> members = Members(formation, 4);
    army.Step();
    // Destroying the object deals no damage, so the formation cannot learn of the loss from a
    // death.
    army.scene.World().Destroy(members[1]->GetObject());
    army.Step();
    SoldierController& late = army.Soldier({0.0f, 0.0f, 0.0f}, true);
    formation.AddSoldier(late);
    army.Step();
    // Four members less one plus the late one is four again, so the newcomer takes the last slot
    // of a two by two block, (4.5, 0, -6.5).
    ASSERT_EQ(formation.Soldiers().size(), 4u);
    SCOPED_TRACE("the fourth of four");
    ExpectAt(late.FormationPosition(), kOrigin + Vector3{0.5f, 0.0f, -0.5f});
}

TEST_F(FormationTest, EachDeathOfAMemberPaysTheRewardsAndTheXpOnce) {
    FormationController& formation = army.Formation(kOrigin);
    formation.rewards.push_back({army.scene.economy.moneyData, 5.0f});
    formation.rewardXp = 4.0f;
    const std::vector<SoldierController*> members = Members(formation, 2);
    army.Start();
    IdleFramework::IdleManager& idle = *army.scene.economy.manager;
    // Xp is compared with its value before the death, so the test does not depend on where it
    // starts.
    const float xp = idle.CurrentXp();
    DamageableCharacter& health = *members[0]->Damageable();
    health.Damage(100);
    // This hit lands on a character that is already dead; a second payment would show as 10 money
    // and 8 xp.
    health.Damage(1);
    EXPECT_FLOAT_EQ(army.scene.economy.money->Amount(), 5.0f);
    EXPECT_FLOAT_EQ(idle.CurrentXp(), xp + 4.0f);
    EXPECT_EQ(formation.Soldiers().size(), 1u);
    EXPECT_EQ(members[0]->GetObject().GetParent(), nullptr) << "back at the top of the scene";
}

}  // namespace
}  // namespace crownfield
