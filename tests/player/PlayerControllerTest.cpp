/*
 * Drives the assembled hero through states, upgrades, hits, death and respawn, and watches it from
 * outside. State and control changes are read as animator triggers, which can be seen until a step
 * lets the animator use them up; motion is read as positions after whole frames. The Hero fixture
 * adds counted haptics, priced upgrades and hidden templates whose visible copies are counted.
 * Death builds on it with a hero that has walked away from its start, and its tests place their
 * checks on a timeline that begins with the fatal hit.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "HeroScene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BlockerVolume.h"
#include "game/GameManager.h"
#include "game/HapticsBackend.h"
#include "game/HapticsManager.h"
#include "idle/UpgradeController.h"
#include "idle/UpgradeModifierController.h"
#include "interaction/InteractionController.h"
#include "interaction/InteractionTrigger.h"

namespace crownfield {
namespace {

using testing::HeroScene;
using State = PlayerController::State;

// Building is missing here because entering that state sends no trigger. A trigger that is not
// listed would go unnoticed by SetTriggers and would not be cleared by ResetTriggers.
constexpr std::array<std::string_view, 4> kStateTriggers = {"Idle", "Mining", "RidingCart", "Harvesting"};

class CountingHaptics final : public HapticsBackend {
public:
    void MediumImpact() override { ++pulses; }
    int pulses = 0;
};

// The triggers of the hero's table that are waiting to fire.
std::vector<std::string_view> SetTriggers(const engine::animation::Animator& animator) {
    std::vector<std::string_view> set;
    for (std::string_view trigger : kStateTriggers) {
        if (animator.IsTriggerSet(trigger))
            set.push_back(trigger);
    }
    return set;
}

// Clears what earlier calls left waiting, so that a following SetTriggers shows just what was sent
// in between.
void ResetTriggers(engine::animation::Animator& animator) {
    for (std::string_view trigger : kStateTriggers)
        animator.ResetTrigger(trigger);
}

// The copies shown under `parent` (templates kept beside them are switched off).
size_t ShownChildrenNamed(const engine::SceneObject& parent, std::string_view name) {
    size_t count = 0;
    for (const engine::SceneObject* child : parent.GetChildren())
        count += child->GetName() == name && child->IsActiveSelf() ? 1 : 0;
    return count;
}

// Gives the first visible copy, or null if none is shown, so callers check the result before they
// use it.
const engine::SceneObject* ShownChild(const engine::SceneObject& parent, std::string_view name) {
    for (const engine::SceneObject* child : parent.GetChildren()) {
        if (child->GetName() == name && child->IsActiveSelf())
            return child;
    }
    return nullptr;
}

class Hero : public ::testing::Test {
protected:
    Hero() { HapticsManager::SetBackend(haptics); }
    // The backend is set on the class, not on an object, so it would outlast this fixture and
    // reach into the next test if it were not taken out again.
    ~Hero() override { HapticsManager::SetBackend(nullptr); }

    // An upgrade whose main modifier multiplies by `factor` at every level.
    IdleFramework::UpgradeController& Upgrade(const char* id, float factor, float price = 10.0f) {
        auto& upgrade = scene.economy.Add<IdleFramework::UpgradeController>(id);
        upgrade.SetId(id);
        upgrade.SetPrefix(id);
        upgrade.SetBasePrice(price);
        upgrade.SetLevel(0);
        auto& modifier =
            scene.economy.Add<IdleFramework::UpgradeModifierController>(std::string(id) + " modifier");
        modifier.SetUpgrade(&upgrade);
        modifier.SetBaseModifier(factor);
        // Without an increase per level the modifier stays at its base, which is what keeps the
        // factor the same after a purchase.
        modifier.SetModifierIncrease(0.0f);
        upgrade.AddModifier(modifier);
        return upgrade;
    }

    // Kept switched off beside the hero, as the level keeps its effect and ragdoll templates.
    engine::SceneObject& Template(const char* name) {
        engine::SceneObject& kept = scene.Object(name, scene.hero);
        kept.SetActive(false);
        return kept;
    }

    std::shared_ptr<CountingHaptics> haptics = std::make_shared<CountingHaptics>();
    // The starting money pays for upgrades at their default price of 10, so a purchase does not
    // fail for lack of funds.
    HeroScene scene{1000.0f};
};

TEST_F(Hero, EnteringAStateSendsItsTrigger) {
    struct Case {
        State state;
        std::vector<std::string_view> triggers;
    };
    // The rows run in order on one hero, so each starts in the state the row before it left.
    // Mining and Idle appear twice in a row to show that setting the current state again sends
    // nothing.
    const std::vector<Case> cases = {
        {State::Mining, {"Mining"}}, {State::Mining, {}},     {State::RidingCart, {"RidingCart"}},
        {State::Building, {}},       {State::Idle, {"Idle"}}, {State::Idle, {}},
    };
    scene.Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        ResetTriggers(*scene.animator);
        scene.player->SetCurrentState(c.state);
        EXPECT_EQ(scene.player->CurrentState(), c.state);
        EXPECT_EQ(SetTriggers(*scene.animator), c.triggers);
    }
}

TEST_F(Hero, AChangeOfControlSendsTheCurrentStatesTriggerAgain) {
    scene.Start();
    scene.player->SetCurrentState(State::Mining);
    struct Case {
        bool controllable;
        std::vector<std::string_view> triggers;
    };
    // The hero starts out controllable, so the first row changes nothing. The false and true that
    // follow are real changes and each send the trigger once; the repeated false does not.
    const std::vector<Case> cases = {{true, {}}, {false, {"Mining"}}, {false, {}}, {true, {"Mining"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controllable);
        ResetTriggers(*scene.animator);
        scene.player->SetControllable(c.controllable);
        EXPECT_EQ(SetTriggers(*scene.animator), c.triggers);
    }
    scene.player->SetCurrentState(State::Building);
    ResetTriggers(*scene.animator);
    scene.player->SetControllable(false);
    EXPECT_TRUE(SetTriggers(*scene.animator).empty()) << "Building has no trigger to send";
}

// Walking leaves the mining clip and stopping lands in the idle clip; the state's clip comes back only
// when asked, and only where the animator idles.
TEST_F(Hero, AHeroThatWalkedWhileMiningSwingsAgainOnceItStands) {
    scene.Start();
    scene.player->SetCurrentState(State::Mining);
    // One step lets the animator use up the trigger and enter the clip, which the walk then has to
    // interrupt.
    scene.Step();
    ASSERT_TRUE(scene.animator->IsInState("Mining"));
    scene.HoldFullRight();
    scene.Step(5);
    ASSERT_TRUE(scene.animator->IsInState("Walk"));
    ResetTriggers(*scene.animator);
    scene.player->ResumeStateAnimation();
    EXPECT_TRUE(SetTriggers(*scene.animator).empty()) << "walking goes on";

    scene.Release(HeroScene::kDragStart);
    // Half a second gives the hero time to stop and the animator time to go from the walk back to
    // idle, the one place where resuming may act.
    scene.Step(30);
    ASSERT_TRUE(scene.animator->IsInState("Idle"));
    scene.player->ResumeStateAnimation();
    scene.Step();
    EXPECT_TRUE(scene.animator->IsInState("Mining"));

    scene.player->SetCurrentState(State::Idle);
    scene.Step();
    ResetTriggers(*scene.animator);
    scene.player->ResumeStateAnimation();
    EXPECT_TRUE(SetTriggers(*scene.animator).empty()) << "an idle hero idles already";
}

TEST_F(Hero, TheWalkSpeedFollowsTheUpgradeAndTheGameSpeed) {
    struct Case {
        bool upgraded;
        bool fastForward;
        float walkSpeed;
    };
    // With the upgrade the speed is 4 * 1.5 = 6, and fast-forward makes it 60. Without an upgrade
    // the factor is 1, so the base speed of 4 stays and becomes 40.
    const std::vector<Case> cases = {
        {true, false, 6.0f}, {true, true, 60.0f}, {false, false, 4.0f}, {false, true, 40.0f}};
    IdleFramework::UpgradeController& walking = Upgrade("walking", 1.5f);
    scene.player->walkSpeed = 4.0f;
    scene.Start();
    scene.economy.manager->SetFastForwardSpeedMultiplier(10.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.upgraded) + " " + ::testing::PrintToString(c.fastForward));
        scene.player->SetWalkingSpeedUpgrade(c.upgraded ? &walking : nullptr);
        scene.economy.manager->SetFastForward(c.fastForward);
        scene.Step();
        EXPECT_FLOAT_EQ(scene.movement->WalkSpeed(), c.walkSpeed);
    }
}

// At fast-forward the game speed reaches the hero once, through its walk speed: the physics steps and the
// animator run on the unscaled frame clock, so the hero covers ten times the ground, not a hundred, and
// its walk plays at its "WalkingSpeed" per real second.
TEST_F(Hero, AtFastForwardTheHeroWalksTenTimesAsFarAndItsWalkPlaysAtItsParameter) {
    scene.OnePhysicsStepAFrame();
    scene.player->walkSpeed = 4.0f;
    scene.economy.manager->SetFastForwardSpeedMultiplier(10.0f);
    scene.Start();
    scene.HoldFullRight();
    scene.Step(5);
    ASSERT_TRUE(scene.animator->IsInState("Walk"));

    struct Case {
        bool fastForward;
        float unitsPerRealSecond;
    };
    for (const Case& c : {Case{false, 4.0f}, Case{true, 40.0f}}) {
        SCOPED_TRACE(c.fastForward ? "fast-forward" : "normal speed");
        scene.economy.manager->SetFastForward(c.fastForward);
        // The new game speed has to pass through the player's update into the mover before the
        // measurement starts.
        scene.Step(2);
        const float startX = scene.HeroPosition().x;
        const float startClip = scene.animator->NormalizedTime();
        const float walkingSpeed = scene.animator->GetFloat("WalkingSpeed");
        constexpr int kFrames = 30;
        scene.Step(kFrames);
        const float realSeconds = kFrames * testing::kFrame;
        // Within one physics step of travel: the step count of a frame may round either way.
        EXPECT_NEAR(scene.HeroPosition().x - startX, c.unitsPerRealSecond * realSeconds,
                    1.01f * c.unitsPerRealSecond * testing::kFrame);
        const float clipLength = scene.animator->CurrentStateInfo().length;
        // Normalized time counts in clip lengths, so the seconds played are divided by the length
        // of the clip. Had the game speed been applied to the animator as well, the fast-forward
        // case would be off tenfold.
        EXPECT_NEAR(scene.animator->NormalizedTime() - startClip, walkingSpeed * realSeconds / clipLength,
                    1e-2f * walkingSpeed);
    }
}

TEST_F(Hero, TheAnimatorGetsTheSpeedOfTheMoverInFifthsOfItsUnit) {
    scene.OnePhysicsStepAFrame();
    IdleFramework::UpgradeController& walking = Upgrade("walking", 1.5f);
    scene.player->SetWalkingSpeedUpgrade(&walking);
    // Chosen so that the upgrade brings the hero to exactly 5 units per second: 5 / 1.5 * 1.5.
    // "Speed" is then 5 / 5 = 1, and "WalkingSpeed" is that times the modifier, 1.5.
    scene.player->walkSpeed = 5.0f / 1.5f;
    scene.Start();
    scene.HoldFullRight();
    scene.Step(5);
    EXPECT_NEAR(scene.mover->Velocity().Magnitude(), 5.0f, 1e-3f);
    EXPECT_NEAR(scene.animator->GetFloat("Speed"), 1.0f, 1e-4f) << "a hero at 5 units per second";
    EXPECT_NEAR(scene.animator->GetFloat("WalkingSpeed"), 1.5f, 1e-4f) << "scaled by the upgrade's modifier";
    scene.Step(5);
    EXPECT_TRUE(scene.animator->IsInState("Walk"));

    scene.player->SetControllable(false);
    scene.Step();
    EXPECT_FLOAT_EQ(scene.animator->GetFloat("Speed"), 0.0f);
    EXPECT_FLOAT_EQ(scene.animator->GetFloat("WalkingSpeed"), 0.0f);
}

TEST_F(Hero, AnUncontrollableHeroNeitherMovesNorCollides) {
    scene.Start();
    scene.player->SetControllable(false);
    // The press comes while control is off, and the finger is not lifted before control returns.
    // The motion at the end therefore needs no new press.
    scene.HoldFullRight();
    const engine::Vector3 held = scene.HeroPosition();
    scene.StepSeconds(0.5f);
    EXPECT_EQ(scene.HeroPosition(), held);
    EXPECT_FALSE(scene.movement->IsEnabled());
    EXPECT_FALSE(scene.mover->IsEnabled());

    scene.player->SetControllable(true);
    scene.StepSeconds(0.5f);
    EXPECT_GT(scene.HeroPosition().x, held.x + 1.0f) << "the joystick kept tracking meanwhile";
}

TEST_F(Hero, MoveTeleportsThroughBlockersAndKeepsTheMoversSwitch) {
    engine::SceneObject& wall = scene.Object("Wall");
    wall.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    wall.AddComponent<engine::physics::BlockerVolume>().SetSize({1.0f, 10.0f, 100.0f});
    scene.Start();
    // The wall covers x from 4.5 to 5.5, and the target lies behind it. A move that was swept
    // against blockers would stop in front of it.
    scene.player->Move({10.0f, 0.0f, 0.5f});
    EXPECT_EQ(scene.HeroPosition(), (engine::Vector3{10.0f, 0.0f, 0.5f}));
    EXPECT_TRUE(scene.mover->IsEnabled());
    // Move has to leave the switch as it finds it: on in the call above, off in this one. A move
    // that simply turned the mover on at its end would fail here.
    scene.mover->SetEnabled(false);
    scene.player->Move({12.0f, 0.0f, 0.0f});
    EXPECT_FALSE(scene.mover->IsEnabled());
}

TEST_F(Hero, HitsPulseAndShowTheHitEffect) {
    engine::SceneObject& hit = Template("Hit");
    scene.player->SetHitFxTemplate(&hit);
    scene.Start();
    // Two hits of one leave 1 of the 3 health points, so the effects are checked without starting
    // the death sequence.
    scene.health->Damage(1);
    scene.health->Damage(1);
    EXPECT_EQ(ShownChildrenNamed(*scene.hero, "Hit"), 2u);
    EXPECT_EQ(haptics->pulses, 2);
    EXPECT_TRUE(scene.player->Controllable()) << "alive after two of three";
    EXPECT_TRUE(scene.player->CanInteract());
}

TEST_F(Hero, BuyingEitherUpgradeShowsTheUpgradeEffect) {
    engine::SceneObject& effect = Template("Upgraded");
    IdleFramework::UpgradeController& walking = Upgrade("walking", 1.5f);
    IdleFramework::UpgradeController& capture = Upgrade("capture", 2.0f);
    scene.player->SetWalkingSpeedUpgrade(&walking);
    scene.player->SetCaptureSpeedUpgrade(&capture);
    scene.player->SetUpgradeFxTemplate(&effect);
    scene.Start();
    ASSERT_TRUE(walking.Upgrade());
    ASSERT_TRUE(capture.Upgrade());
    EXPECT_EQ(ShownChildrenNamed(*scene.hero, "Upgraded"), 2u);
    // The player hands out the upgrade's own modifier and not a copy, so later levels are visible
    // through the same pointer.
    EXPECT_EQ(scene.player->CaptureSpeedModifier(), capture.MainModifier());
    EXPECT_FLOAT_EQ(scene.player->CaptureSpeedModifier()->CurrentModifier(), 2.0f);
}

class Death : public Hero {
protected:
    void SetUp() override {
        ragdoll = &Template("Ragdoll");
        scene.player->SetRagdollTemplate(ragdoll);
        // Set before Start, because the place where the hero stands when the scene starts is the
        // one it comes back to.
        scene.hero->GetTransform().SetPosition({1.0f, 0.0f, -1.0f});
        scene.OnePhysicsStepAFrame();
        scene.Start();
        // Walk away from the spawn point before dying.
        scene.HoldFullRight();
        scene.StepSeconds(0.5f);
        scene.Release(HeroScene::kDragStart);
        // Two frames let the hero come to rest, so deathPlace can be compared exactly while it
        // lies there.
        scene.Step(2);
        deathPlace = scene.HeroPosition();
    }

    engine::SceneObject* ragdoll = nullptr;
    engine::Vector3 deathPlace;
};

TEST_F(Death, TheHeroLiesAsARagdollThenRespawnsWhereItStartedWithFullHealth) {
    // The start is at x = 1, so a hero that had not walked far enough could not show the
    // difference between lying and respawning.
    ASSERT_GT(deathPlace.x, 2.0f);
    // A turned body makes the comparison below count; with no turn, a ragdoll left in its
    // template's pose would match too.
    scene.body->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 30.0f, 0.0f));
    scene.health->Damage(5);
    EXPECT_FALSE(scene.player->Controllable());
    EXPECT_FALSE(scene.player->CanInteract());
    EXPECT_FALSE(scene.body->IsActiveSelf());
    ASSERT_EQ(ShownChildrenNamed(*scene.hero, "Ragdoll"), 1u);
    const engine::SceneObject* lying = ShownChild(*scene.hero, "Ragdoll");
    ASSERT_NE(lying, nullptr);
    EXPECT_LT(engine::Quaternion::Angle(lying->GetTransform().GetRotation(),
                                        scene.body->GetTransform().GetRotation()),
              0.01f)
        << "the ragdoll lies the way the body faced";

    scene.StepSeconds(1.9f);
    EXPECT_EQ(scene.HeroPosition(), deathPlace) << "still lying there";
    // This is 2.4 s after the hit: the teleport and the healing are done, but control is still
    // withheld. The step below reaches 2.8 s, when control must be back.
    scene.StepSeconds(0.5f);
    EXPECT_EQ(scene.HeroPosition(), (engine::Vector3{1.0f, 0.0f, -1.0f})) << "moved while the screen is dark";
    EXPECT_EQ(ShownChildrenNamed(*scene.hero, "Ragdoll"), 0u);
    EXPECT_TRUE(scene.body->IsActiveSelf());
    EXPECT_EQ(scene.health->CurrentHealth(), 3);
    EXPECT_FALSE(scene.player->Controllable()) << "until the screen has faded back in";

    scene.StepSeconds(0.4f);
    EXPECT_TRUE(scene.player->Controllable());
    EXPECT_TRUE(scene.player->CanInteract());
    EXPECT_FALSE(scene.player->IsRespawning());
}

TEST_F(Death, HitsOnTheDeadHeroStartNoFurtherRespawn) {
    scene.health->Damage(5);
    size_t mostRagdolls = 0;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        // Hits land at frames 0, 20, 40, 60, 80 and 100, all within the first two seconds, while
        // the hero is lying dead.
        if (frame % 20 == 0 && frame < 120)
            scene.health->Damage(1);
        scene.Step();
        // The peak is kept because a second ragdoll could appear and be gone again before the loop
        // ends.
        mostRagdolls = std::max(mostRagdolls, ShownChildrenNamed(*scene.hero, "Ragdoll"));
    }
    EXPECT_EQ(mostRagdolls, 1u);
    EXPECT_TRUE(scene.player->Controllable());
    EXPECT_EQ(scene.health->CurrentHealth(), 3);

    // Walking away after the respawn is not undone by a late teleport.
    scene.HoldFullRight();
    scene.StepSeconds(0.5f);
    const engine::Vector3 walked = scene.HeroPosition();
    scene.Release(HeroScene::kDragStart);
    // Longer than a whole respawn sequence, so one that was still pending would have put the hero
    // back at x = 1 by then.
    scene.StepSeconds(3.0f);
    EXPECT_GT(walked.x, 2.0f);
    EXPECT_GE(scene.HeroPosition().x, walked.x);
}

// The health is whole again while the screen fades back in, so the hero can be killed again then: the
// sequence starts over, and the one it replaces never hands control to the dead hero.
TEST_F(Death, ASecondDeathWhileFadingBackInStartsTheSequenceOver) {
    scene.health->Damage(5);
    scene.StepSeconds(2.4f);
    ASSERT_EQ(scene.health->CurrentHealth(), 3) << "fading back in";
    ASSERT_FALSE(scene.player->Controllable());

    scene.health->Damage(5);
    // Now 2.9 s have passed since the first death, beyond the 2.8 s at which its sequence gives
    // control back, but only 0.5 s since the second.
    scene.StepSeconds(0.5f);
    EXPECT_FALSE(scene.player->Controllable()) << "the first sequence would have ended by now";
    EXPECT_EQ(ShownChildrenNamed(*scene.hero, "Ragdoll"), 1u);
    EXPECT_FALSE(scene.body->IsActiveSelf());

    // Three seconds after the second death its own sequence has run to the end.
    scene.StepSeconds(2.5f);
    EXPECT_TRUE(scene.player->Controllable());
    EXPECT_EQ(scene.health->CurrentHealth(), 3);
    EXPECT_FALSE(scene.player->IsRespawning());
    EXPECT_EQ(ShownChildrenNamed(*scene.hero, "Ragdoll"), 0u);
    EXPECT_TRUE(scene.body->IsActiveSelf());
}

// Restarting by hand while the ragdoll still lies there leaves one ragdoll, not two.
TEST_F(Death, ARespawnStartedOverTakesAwayTheRagdollItReplaces) {
    scene.health->Damage(5);
    scene.StepSeconds(1.0f);
    scene.player->Respawn();
    scene.Step();
    EXPECT_EQ(ShownChildrenNamed(*scene.hero, "Ragdoll"), 1u);
    // Counted from the manual restart, this is enough for a full sequence, so the ragdoll of the
    // new one must be gone as well.
    scene.StepSeconds(3.0f);
    EXPECT_EQ(ShownChildrenNamed(*scene.hero, "Ragdoll"), 0u);
    EXPECT_TRUE(scene.player->Controllable());
}

// The hero's controller is the gate zones ask: a hero built without any other component for it ends the
// zone it dies in within the presence check's second.
TEST_F(Death, TheZoneTheHeroDiesInEnds) {
    scene.Object("GameManager").AddComponent<GameManager>().SetPlayer(scene.player);
    engine::SceneObject& zone = scene.Object("Zone");
    // The zone is laid right where the hero stands, so the overlap begins without any walking; the
    // three steps below let the trigger notice it.
    zone.GetTransform().SetPosition(scene.HeroPosition());
    zone.AddComponent<engine::physics::SphereVolume>().SetRadius(0.5f);
    auto& controller = zone.AddComponent<InteractionController>();
    auto& trigger = zone.AddComponent<InteractionTrigger>();
    trigger.SetController(&controller);
    scene.Step(3);
    ASSERT_TRUE(trigger.IsFocused());
    ASSERT_EQ(controller.GetInteractionState(), InteractionState::Interacting);

    scene.health->Damage(5);
    // At 1.1 s the dead hero has not been moved yet, since it lies in place for at least 1.9 s.
    // The zone must therefore end because the hero can no longer interact, not because it left.
    scene.StepSeconds(1.1f);
    EXPECT_FALSE(trigger.IsFocused());
    EXPECT_EQ(controller.GetInteractionState(), InteractionState::None) << "its end step has run";
}

}  // namespace
}  // namespace crownfield
