/*
 * Checks how soldiers choose targets, fight, keep their slots, guard the hero and stay dead after
 * a load. Most tests place soldiers in an ArmyScene, start it and step frames until the soldiers'
 * own states have acted, then read the state, target or destination they ended with. A soldier's
 * list of targets and its current target are separate things here, and several tests depend on the
 * difference. The last test builds two scenes over one data folder to stand for a restart of the
 * game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArmyScene.h"
#include "engine/core/World.h"
#include "engine/render/ParticleBurst.h"
#include "military/army/SoldierAnimationEvents.h"
#include "military/army/SoldierAttackState.h"
#include "military/army/SoldierDefendPlayerState.h"
#include "military/army/SoldierFormationState.h"

namespace crownfield {
namespace {

using engine::Vector3;
using engine::testing::ScopedDataFolder;
using testing::ArmyScene;
using testing::IsIn;

DamageableCharacter& HealthOf(SoldierController& soldier) {
    return *soldier.GetObject().GetComponent<DamageableCharacter>();
}

// Looks for the character itself, by address, among the soldier's listed targets; the current
// target may be one that is not listed.
bool Lists(const SoldierController& soldier, const DamageableCharacter& character) {
    for (const auto& target : soldier.Targets())
        if (target.Get() == &character)
            return true;
    return false;
}

class SoldierTest : public ::testing::Test {
protected:
    ScopedDataFolder data;
    ArmyScene army{data};
};

// Two recruits fight an enemy of 3 health with their looping attack clips: it dies on the third blow
// however the blows are shared, its death leaves both their lists, and both go back to their formation.
TEST_F(SoldierTest, AThreeHealthEnemyDiesOnTheThirdBlowAndItsAttackersGoBack) {
    SoldierController& first = army.Soldier({-2.0f, 0.0f, 10.0f}, true, 10);
    SoldierController& second = army.Soldier({2.0f, 0.0f, 10.0f}, true, 10);
    SoldierController& enemy = army.Soldier({0.0f, 0.0f, 11.0f}, false, 3);
    // The enemy deals no damage, so neither recruit can fall and change how the blows are shared.
    enemy.damage = 0;
    int blows = 0;
    int blowsAtDeath = 0;
    // Blows are counted on the enemy's side, so it does not matter which recruit struck. The count
    // is copied only for the blow that kills, so a later hit could not change the number checked.
    HealthOf(enemy).OnDamage.AddListener([&](DamageableCharacter&, const DamageEventArgs& args) {
        ++blows;
        if (args.killed)
            blowsAtDeath = blows;
    });
    army.Start();
    // Both must be attacking before the death is awaited, or one recruit alone could strike all
    // three blows.
    ASSERT_TRUE(army.StepUntil(
        [&] { return IsIn<SoldierAttackState>(first) && IsIn<SoldierAttackState>(second); }, 1.0f));
    ASSERT_TRUE(army.StepUntil([&] { return HealthOf(enemy).IsDead(); }, 5.0f));
    EXPECT_EQ(blowsAtDeath, 3);
    // Lists and current targets are checked before another frame runs, the return to the formation
    // only after one.
    for (SoldierController* soldier : {&first, &second}) {
        EXPECT_FALSE(Lists(*soldier, HealthOf(enemy)));
        EXPECT_EQ(soldier->CurrentTarget(), nullptr);
    }
    army.Step();
    EXPECT_TRUE(IsIn<SoldierFormationState>(first));
    EXPECT_TRUE(IsIn<SoldierFormationState>(second));
}

TEST_F(SoldierTest, OnlyCharactersOfTheOtherSideThatLiveAndShowAreTargets) {
    SoldierController& recruit = army.Soldier({-2.0f, 0.0f, 0.0f}, true);
    SoldierController& comrade = army.Soldier({-4.0f, 0.0f, 0.0f}, true);
    SoldierController& enemy = army.Soldier({2.0f, 0.0f, 0.0f}, false);
    SoldierController& hidden = army.Soldier({4.0f, 0.0f, 0.0f}, false);
    SoldierController& fallen = army.Soldier({6.0f, 0.0f, 0.0f}, false);
    army.Start();
    // Hidden and fallen are spoilt in different ways: one keeps its health but is switched off,
    // the other is dead.
    hidden.GetObject().SetActive(false);
    HealthOf(fallen).Damage(100);

    struct Case {
        const char* name;
        SoldierController* soldier;
        DamageableCharacter* target;
        bool valid;
    };
    // Sides are tried in both directions, and the hero counts with the recruits: an enemy may
    // attack it, a recruit may not.
    const std::vector<Case> cases = {
        {"an enemy of a recruit", &recruit, &HealthOf(enemy), true},
        {"a recruit of an enemy", &enemy, &HealthOf(recruit), true},
        {"a comrade", &recruit, &HealthOf(comrade), false},
        {"the hero of a recruit", &recruit, army.heroHealth, false},
        {"the hero of an enemy", &enemy, army.heroHealth, true},
        {"a deactivated enemy", &recruit, &HealthOf(hidden), false},
        {"a dead enemy", &recruit, &HealthOf(fallen), false},
        {"nobody", &recruit, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.soldier->IsValidTarget(c.target), c.valid) << c.name;
}

// A target chosen from outside (or that fell or was hidden unheard) keeps no soldier from the enemies
// around it: an invalid current target counts as none.
TEST_F(SoldierTest, ATargetThatWentUnheardGivesWayToTheNextEnemy) {
    enum class Gone { Deactivated, Killed };
    for (Gone gone : {Gone::Deactivated, Gone::Killed}) {
        SCOPED_TRACE(gone == Gone::Deactivated ? "deactivated" : "killed");
        ScopedDataFolder folder;
        ArmyScene field(folder);
        // The enemy has one recruit 4 away and one 15 away; only the distant one is beyond its
        // sensor.
        SoldierController& enemy = field.Soldier({0.0f, 0.0f, 10.0f}, false);
        SoldierController& near = field.Soldier({0.0f, 0.0f, 14.0f}, true, 10);
        SoldierController& far = field.Soldier({15.0f, 0.0f, 10.0f}, true, 10);
        far.damage = 0;
        field.Start();
        field.Step();
        // Choosing the target by hand works although it is not listed, and that sets up the case:
        // a current target whose end the sensor does not report.
        ASSERT_TRUE(enemy.SetTarget(&far));
        ASSERT_FALSE(Lists(enemy, HealthOf(far))) << "out of the sensor";
        if (gone == Gone::Deactivated)
            far.GetObject().SetActive(false);
        else
            HealthOf(far).Damage(100);
        // The enemy has to drop the lost target by itself and pick the near recruit; nothing in
        // the test sets that target.
        EXPECT_TRUE(field.StepUntil([&] { return enemy.CurrentTarget() == &HealthOf(near); }, 1.0f));
    }
}

// Standing 0.05 from its slot a soldier stays where it is; at 0.2 it walks back to the slot. Each starts
// on its way elsewhere, so the new destination shows which it chose.
TEST_F(SoldierTest, ASoldierNearItsSlotStaysAndOneFartherWalksBack) {
    const Vector3 slot{0.0f, 0.0f, 0.0f};
    SoldierController& close = army.Soldier(slot + Vector3{0.05f, 0.0f, 0.0f}, true);
    SoldierController& off = army.Soldier({10.0f, 0.0f, 0.2f}, true);
    army.Start();
    // Slots are given directly, without a formation, so the distances from them are exactly 0.05
    // and 0.2.
    close.SetFormationPosition(slot);
    off.SetFormationPosition({10.0f, 0.0f, 0.0f});
    for (SoldierController* soldier : {&close, &off})
        soldier->Agent()->SetDestination({-20.0f, 0.0f, -20.0f});
    army.Step();
    // Staying means that its own position becomes the destination, which replaces the distant one
    // set above.
    EXPECT_NEAR(Vector3::Distance(close.Agent()->Destination(), {0.05f, 0.0f, 0.0f}), 0.0f, 0.05f);
    EXPECT_NEAR(Vector3::Distance(off.Agent()->Destination(), {10.0f, 0.0f, 0.0f}), 0.0f, 0.05f);
}

TEST_F(SoldierTest, ADefenderStandsNearTheHeroAndFollowsWhenFarther) {
    // The hero stands at the origin, so one defender starts 2.5 away, near enough to stay, and the
    // other 12 away.
    SoldierController& near = army.Soldier({2.5f, 0.0f, 0.0f}, true);
    SoldierController& far = army.Soldier({0.0f, 0.0f, 12.0f}, true);
    army.Start();
    near.ChangeState<SoldierDefendPlayerState>();
    far.ChangeState<SoldierDefendPlayerState>();
    // The far defender needs this time to walk up; it should stop between 1 and 4 from the hero.
    army.StepSeconds(4.0f);
    EXPECT_NEAR(Vector3::Distance(near.GetTransform().GetPosition(), {2.5f, 0.0f, 0.0f}), 0.0f, 0.1f);
    const float distance = Vector3::Distance(far.GetTransform().GetPosition(), army.HeroPosition());
    EXPECT_LT(distance, 4.0f) << "followed the hero";
    EXPECT_GT(distance, 1.0f) << "without walking into it";
}

TEST_F(SoldierTest, TheAttackEventStrikesAndEachSwingNumberPlaysItsSwing) {
    SoldierController& recruit = army.Soldier({0.0f, 0.0f, 0.0f}, true);
    SoldierController& enemy = army.Soldier({0.0f, 0.0f, 2.0f}, false, 5);
    army.Start();
    // The events are raised by hand on the character's own component, so the test does not wait
    // for a clip to reach its strike.
    auto* events = recruit.Character()->GetComponent<SoldierAnimationEvents>();
    ASSERT_NE(events, nullptr);
    // The blow goes to the current target, so one has to be set before the event.
    ASSERT_TRUE(recruit.SetTarget(&enemy));
    events->OnAnimationEvent("Attack", 0);
    EXPECT_EQ(HealthOf(enemy).CurrentHealth(), 4);

    // Which swing bursts play after the event: the horizontal one, the vertical one.
    struct Case {
        int effect;
        bool horizontal;
        bool vertical;
    };
    const auto burst = [&recruit](const char* name) {
        return recruit.Character()->FindChild(name)->GetComponent<engine::render::ParticleBurst>();
    };
    // The numbers are matched exactly: 1000 and 2000 each play one swing, while 1500, which lies
    // between them, plays none.
    for (const Case c : {Case{1000, true, false}, Case{2000, false, true}, Case{0, false, false},
                         Case{1500, false, false}}) {
        // Both bursts are stopped first, so one still playing from the case before is not taken
        // for this event's.
        burst("Horizontal Swing")->Stop();
        burst("Vertical Swing")->Stop();
        // The event counts as handled even when its number plays no swing; it is the name that
        // decides.
        EXPECT_TRUE(events->OnAnimationEvent("PlayEffect", c.effect));
        EXPECT_EQ(burst("Horizontal Swing")->IsPlaying(), c.horizontal) << c.effect;
        EXPECT_EQ(burst("Vertical Swing")->IsPlaying(), c.vertical) << c.effect;
    }
    EXPECT_FALSE(events->OnAnimationEvent("Harvest", 0)) << "not a soldier's event";
}

TEST(SoldierRestart, AKingdomSoldierKilledInPlayIsGoneAfterALoadAndPaysNothingAgain) {
    ScopedDataFolder data;
    float money = 0.0f;
    {
        // This scene lives in a block of its own so that it is gone before the second one opens
        // the same folder.
        ArmyScene first(data);
        FormationController& camp = first.Formation({0.0f, 0.0f, 15.0f}, 2.0f);
        camp.rewards.push_back({first.scene.economy.moneyData, 10.0f});
        camp.AddPlacedSoldier(first.Soldier({-1.0f, 0.0f, 15.0f}, false, 3, "soldier:a"));
        camp.AddPlacedSoldier(first.Soldier({1.0f, 0.0f, 15.0f}, false, 3, "soldier:b"));
        first.Start();
        // The first soldier is "soldier:a", and 3 damage is all the health it has.
        HealthOf(*camp.Soldiers()[0]).Damage(3);
        first.Step();
        money = first.scene.economy.money->Amount();
        EXPECT_FLOAT_EQ(money, 10.0f);
    }
    ArmyScene second(data);
    // The level is set up as it was at first, same ids and same reward, so only what was saved can
    // tell the dead soldier from the living one.
    FormationController& camp = second.Formation({0.0f, 0.0f, 15.0f}, 2.0f);
    camp.rewards.push_back({second.scene.economy.moneyData, 10.0f});
    SoldierController& killed = second.Soldier({-1.0f, 0.0f, 15.0f}, false, 3, "soldier:a");
    SoldierController& alive = second.Soldier({1.0f, 0.0f, 15.0f}, false, 3, "soldier:b");
    // The soldier is destroyed during the load, so its reference must not be used after that; the
    // handle can still be asked whether it lives.
    const engine::Handle<SoldierController> killedHandle(&killed);
    camp.AddPlacedSoldier(killed);
    camp.AddPlacedSoldier(alive);
    second.Start();
    second.Step();
    EXPECT_FALSE(killedHandle.IsAlive());
    // The 10 earned before the restart is still there, and the load has not paid a second 10.
    EXPECT_FLOAT_EQ(second.scene.economy.money->Amount(), money);
    ASSERT_EQ(camp.Soldiers().size(), 1u) << "the destroyed soldier is dropped from its formation";
    // A lone member's slot is the formation's own point, so standing exactly there shows that the
    // dead soldier takes up no slot.
    EXPECT_EQ(alive.FormationPosition(), Vector3(0.0f, 0.0f, 15.0f)) << "laid out alone";
}

}  // namespace
}  // namespace crownfield
