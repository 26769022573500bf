/*
 * Deals damage to characters and compares what their damage event reports with what is expected.
 * Character() adds a listener that appends to the fixture's `reports`, so the hits stand there in
 * the order they were dealt. A report keeps being dead apart from being killed: killed is set only
 * for the hit that takes the health to 0. Two further tests cover resetting the health and copying
 * a template.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "military/DamageableCharacter.h"

namespace crownfield {
namespace {

// The defaulted equality lets EXPECT_EQ compare whole lists of reports, and the stream operator
// below makes a failed comparison readable.
struct Report {
    int32_t healthAfter;
    bool isDead;
    bool killed;
    bool operator==(const Report&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Report& r) {
    return out << "{" << r.healthAfter << ", dead " << r.isDead << ", killed " << r.killed << "}";
}

class DamageableCharacterTest : public ::testing::Test {
protected:
    DamageableCharacter& Character(int32_t health) {
        auto& character = engine.GetWorld().CreateObject("Soldier").AddComponent<DamageableCharacter>();
        character.SetHealth(health);
        character.OnDamage.AddListener([this](DamageableCharacter& sender, const DamageEventArgs& args) {
            // The health is read while the event runs, so the damage must already be taken off
            // when the event is raised.
            reports.push_back({sender.CurrentHealth(), args.isDead, args.killed});
        });
        return character;
    }

    engine::Engine engine;
    std::vector<Report> reports;
};

TEST_F(DamageableCharacterTest, EveryHitIsReportedWithWhetherItLeftTheCharacterDead) {
    struct Case {
        const char* what;
        int32_t health;
        std::vector<int32_t> hits;
        std::vector<Report> expected;
    };
    // Damage below 0 counts as a hit of 0: from 3, hits of 1 and -5 report 2 twice. From 1, a hit
    // of 2 stops at 0 with killed set, and a further hit reports 0 again, still dead but with
    // killed clear.
    const std::vector<Case> cases = {
        {"a hit that survives", 3, {1}, {{2, false, false}}},
        {"overkill stops at 0", 1, {2}, {{0, true, true}}},
        {"hits on the dead still report, dead but not killed again",
         1,
         {2, 1},
         {{0, true, true}, {0, true, false}}},
        {"no damage changes nothing", 2, {0}, {{2, false, false}}},
        {"negative damage neither heals", 3, {1, -5}, {{2, false, false}, {2, false, false}}},
        {"nor revives", 1, {1, -5}, {{0, true, true}, {0, true, false}}},
        {"a kill in several hits",
         3,
         {1, 1, 1, 1},
         {{2, false, false}, {1, false, false}, {0, true, true}, {0, true, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Characters of earlier cases stay in the world but are not hit again, so emptying the
        // list is enough to start over.
        reports.clear();
        DamageableCharacter& character = Character(c.health);
        for (int32_t hit : c.hits)
            character.Damage(hit);
        EXPECT_EQ(reports, c.expected);
        EXPECT_EQ(character.IsDead(), c.expected.back().isDead);
        // Health() is the full health and stays as it was set; only CurrentHealth() drops.
        EXPECT_EQ(character.Health(), c.health);
    }
}

TEST_F(DamageableCharacterTest, AResetBringsTheDeadBackToFullHealthAndTheNextDeathCountsAgain) {
    DamageableCharacter& hero = Character(3);
    hero.Damage(5);
    hero.ResetHealth();
    EXPECT_FALSE(hero.IsDead());
    EXPECT_EQ(hero.CurrentHealth(), 3);
    hero.Damage(3);
    // Two hits give two reports, so the reset itself raises no event.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports.back().killed);
}

TEST_F(DamageableCharacterTest, ACopyOfATemplateStartsAtTheTemplatesFullHealth) {
    engine::World& world = engine.GetWorld();
    engine::SceneObject& prototype = world.CreateTemplate("SoldierTemplate");
    auto& settings = prototype.AddComponent<DamageableCharacter>();
    settings.SetHealth(5);
    settings.SetIsFriendly(true);
    // Leaves the template at 1 of 5, so a copy that took over the current health would be noticed.
    settings.Damage(4);

    auto* soldier = world.Instantiate(prototype).GetComponent<DamageableCharacter>();
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->CurrentHealth(), 5);
    EXPECT_TRUE(soldier->IsFriendly());
    // The copy's event works on its own, starting from the listener that does nothing.
    soldier->Damage(1);
    EXPECT_EQ(soldier->CurrentHealth(), 4);
}

}  // namespace
}  // namespace crownfield
