/*
 * Checks the health bar over a character: how the health left is shared among its segments, how
 * long a change keeps it in view, and that shaking segments return to their places. Each test
 * makes a character with Bar, hurts it through DamageableCharacter and lets frames pass before
 * reading the bar, so the bar is tested through the character's health and never set directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "military/DamageableCharacter.h"
#include "military/army/HealthBarController.h"
#include "military/army/SoldierPrefab.h"
#include "support/FrameStepping.h"

namespace crownfield {
namespace {

constexpr float kTolerance = 1e-3f;

// A character of some health with the game's health bar over it.
class HealthBarTest : public ::testing::Test {
protected:
    // Each call makes a new character and points `character` at it, so later damage goes to the
    // bar made last.
    HealthBarController& Bar(int health) {
        engine::SceneObject& object = engine.GetWorld().CreateObject("Character");
        character = &object.AddComponent<DamageableCharacter>();
        character->SetHealth(health);
        return AddHealthBar(object, *character, 5.0f);
    }
    std::vector<float> Fills(const HealthBarController& bar) const {
        std::vector<float> fills;
        for (const auto& item : bar.Items())
            fills.push_back(item->FillAmount());
        return fills;
    }
    // The container's scale tells whether the bar is in view: 1 when shown, 0 when hidden.
    float Scale(const HealthBarController& bar) const {
        return bar.ItemsContainer()->GetTransform().GetLocalScale().x;
    }
    void StepSeconds(float seconds) { support::StepSeconds(engine, seconds); }

    engine::Engine engine;
    DamageableCharacter* character = nullptr;
};

TEST_F(HealthBarTest, UpToThreeSegmentsShareTheHealthLeft) {
    struct Case {
        int health;
        int damage;
        std::vector<float> fills;
    };
    // A character with fewer than three health gets one segment for each point. Otherwise three
    // segments split the whole: 6 of 7 health is 6 / 7 * 3 = 18/7 segments, two full ones and 4/7
    // of the third.
    const std::vector<Case> cases = {
        {2, 0, {1.0f, 1.0f}},        {2, 1, {1.0f, 0.0f}},
        {3, 2, {1.0f, 0.0f, 0.0f}},  {7, 1, {1.0f, 1.0f, 4.0f / 7.0f}},
        {10, 5, {1.0f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.health) + " health, " + std::to_string(c.damage) + " lost");
        HealthBarController& bar = Bar(c.health);
        // One frame with full health passes before the hit, and one after it so the bar can take
        // up the change.
        support::StepFrames(engine, 1);
        character->Damage(c.damage);
        support::StepFrames(engine, 1);
        const std::vector<float> fills = Fills(bar);
        ASSERT_EQ(fills.size(), c.fills.size());
        for (size_t i = 0; i < fills.size(); ++i)
            EXPECT_NEAR(fills[i], c.fills[i], kTolerance) << "segment " << i;
    }
}

TEST_F(HealthBarTest, EachChangeShowsTheBarUntilThreeSecondsAfterTheLast) {
    HealthBarController& bar = Bar(5);
    StepSeconds(3.5f);  // the first frame's full health shows it once, too
    ASSERT_FLOAT_EQ(Scale(bar), 0.0f);
    character->Damage(1);
    StepSeconds(1.0f);
    character->Damage(1);
    StepSeconds(2.8f);
    EXPECT_FLOAT_EQ(Scale(bar), 1.0f) << "3.8 s after the first change, 2.8 s after the last";
    // Now 3.2 s after the last hit, just past the three seconds.
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Scale(bar), 0.0f);
    EXPECT_FALSE(bar.IsShown());
}

// Hits closer together than a shake lasts never leave a segment off its place.
TEST_F(HealthBarTest, HitsInQuickSuccessionLeaveEverySegmentInItsPlace) {
    HealthBarController& bar = Bar(9);
    support::StepFrames(engine, 1);
    // Taken before the first hit, while nothing has shaken the segments yet.
    std::vector<engine::Vector2> places;
    for (const auto& item : bar.Items())
        places.push_back(item->GetObject().GetComponent<engine::ui::RectTransform>()->GetAnchoredPosition());
    for (int hit = 0; hit < 3; ++hit) {
        character->Damage(1);
        StepSeconds(0.1f);
    }
    // Long enough for the last shake to end, so what is measured is the resting place.
    StepSeconds(1.0f);
    for (size_t i = 0; i < places.size(); ++i) {
        const engine::Vector2 at =
            bar.Items()[i]->GetObject().GetComponent<engine::ui::RectTransform>()->GetAnchoredPosition();
        EXPECT_NEAR(at.x, places[i].x, kTolerance) << "segment " << i;
        EXPECT_NEAR(at.y, places[i].y, kTolerance) << "segment " << i;
    }
}

}  // namespace
}  // namespace crownfield
