#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ArmyScene.h"
#include "engine/core/World.h"
#include "military/army/SoldierAttackState.h"
#include "military/army/SoldierDefendFlagState.h"
#include "military/army/SoldierDefendPlayerState.h"
#include "military/army/SoldierFormationState.h"

namespace crownfield {
namespace {

using engine::Vector3;
using engine::testing::ScopedDataFolder;
using testing::ArmyScene;
using testing::IsIn;

// A recruit far from the hero (at the formation) and two enemies far from both, so nobody meets anybody
// unless a test brings them together.
class BattleManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        army.battle->AddSoldier(recruit);
        army.Start();
    }

    ScopedDataFolder data;
    ArmyScene army{data};
    SoldierController& recruit = army.Soldier({0.0f, 0.0f, -22.0f}, true);
    SoldierController& first = army.Soldier({20.0f, 0.0f, 20.0f}, false);
    SoldierController& second = army.Soldier({-20.0f, 0.0f, 20.0f}, false);
};

TEST_F(BattleManagerTest, RegisteringAnAttackerTwiceCallsOnceAndOneRemovalDismisses) {
    army.battle->AddAttacker(first);
    EXPECT_TRUE(IsIn<SoldierDefendPlayerState>(recruit));
    const Vector3 called = recruit.GetTransform().GetPosition();
    recruit.Move({0.0f, 0.0f, -22.0f});
    army.battle->AddAttacker(first);
    EXPECT_NE(recruit.GetTransform().GetPosition(), called) << "a repeat calls nobody again";
    army.battle->RemoveAttacker(first);
    EXPECT_FALSE(army.battle->HasAttackers());
    EXPECT_TRUE(IsIn<SoldierFormationState>(recruit));
}

TEST_F(BattleManagerTest, TwoAttackersHoldTheTroopsUntilBothAreGone) {
    army.battle->AddAttacker(first);
    army.battle->AddAttacker(second);
    army.battle->RemoveAttacker(first);
    EXPECT_TRUE(IsIn<SoldierDefendPlayerState>(recruit));
    second.Damageable()->Damage(100);
    EXPECT_FALSE(army.battle->HasAttackers());
    EXPECT_TRUE(IsIn<SoldierFormationState>(recruit));
}

TEST_F(BattleManagerTest, CalledSoldiersFartherThanTheWarpPointAppearThereOnTheHomeSide) {
    SoldierController& near = army.Soldier({3.0f, 0.0f, 4.0f}, true);
    SoldierController& farthest = army.Soldier({18.0f, 0.0f, 24.0f}, true);
    army.battle->AddSoldier(near);
    army.battle->AddSoldier(farthest);
    army.Step();
    army.battle->AddAttacker(first);
    for (SoldierController* called : {&recruit, &farthest}) {
        const Vector3 warped = called->GetTransform().GetPosition();
        EXPECT_NEAR(Vector3::Distance(warped, army.HeroPosition()), 10.0f, 0.5f)
            << "moved from 22 and 30 away";
        EXPECT_LT(warped.z, -9.0f) << "towards home";
        EXPECT_TRUE(IsIn<SoldierDefendPlayerState>(*called));
    }
    EXPECT_NEAR(Vector3::Distance(near.GetTransform().GetPosition(), {3.0f, 0.0f, 4.0f}), 0.0f, 0.01f)
        << "5 away: not moved";
    EXPECT_TRUE(IsIn<SoldierDefendPlayerState>(near));
}

// With the hero standing on the home point, or with no home, there is no way home to take: called
// soldiers gather at a fixed side of the hero instead of at a point that is not a number.
TEST(BattleManagerWarp, WithoutADirectionHomeSoldiersGatherBelowTheHero) {
    for (bool homeUnderHero : {true, false}) {
        SCOPED_TRACE(homeUnderHero ? "the hero on the home point" : "no home");
        ScopedDataFolder data;
        ArmyScene army(data, {0.0f, 0.0f, 0.0f});
        if (!homeUnderHero)
            army.battle->SetMainKingdom(nullptr);
        army.Start();
        const Vector3 warp = army.battle->GetSoldierWarpPosition();
        ASSERT_TRUE(std::isfinite(warp.x) && std::isfinite(warp.z));
        EXPECT_NEAR(Vector3::Distance(warp, {0.0f, 0.0f, -10.0f}), 0.0f, 0.5f);
    }
}

// Whatever took an attacker off the field, the troops are dismissed once no attacker is left: a flag
// defender that turned on a recruit and then lost its defence, or an attacker that was disabled or
// destroyed.
TEST_F(BattleManagerTest, AnAttackerThatLeftTheFightInAnyWayNoLongerHoldsTheTroops) {
    first.DefendingFlag = true;
    army.Step(2);  // to the defence, then its first frame there
    ASSERT_TRUE(IsIn<SoldierDefendFlagState>(first));
    EXPECT_TRUE(army.battle->HasAttackers());
    recruit.Move({20.0f, 0.0f, 18.0f});
    ASSERT_TRUE(army.StepUntil([&] { return IsIn<SoldierAttackState>(first); }, 1.0f));
    ASSERT_EQ(first.CurrentTarget(), recruit.Damageable());
    first.DefendingFlag = false;
    recruit.Damageable()->Damage(100);
    army.Step(2);
    EXPECT_FALSE(army.battle->HasAttackers()) << "the defence is over";

    struct Case {
        const char* name;
        void (*leave)(SoldierController&);
    };
    const std::vector<Case> cases = {
        {"disabled", [](SoldierController& s) { s.GetObject().SetActive(false); }},
        {"destroyed", [](SoldierController& s) { s.GetWorld().Destroy(s.GetObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedDataFolder folder;
        ArmyScene field(folder);
        SoldierController& guard = field.Soldier({0.0f, 0.0f, -22.0f}, true);
        SoldierController& attacker = field.Soldier({20.0f, 0.0f, 20.0f}, false);
        field.battle->AddSoldier(guard);
        field.Start();
        field.battle->AddAttacker(attacker);
        c.leave(attacker);
        field.Step(2);
        EXPECT_FALSE(field.battle->HasAttackers());
        EXPECT_TRUE(IsIn<SoldierFormationState>(guard));
    }
}

}  // namespace
}  // namespace crownfield
