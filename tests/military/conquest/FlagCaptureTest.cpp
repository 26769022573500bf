#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "KingdomScene.h"
#include "engine/time/Time.h"
#include "idle/StaticModifierController.h"
#include "interaction/ProgressCircleController.h"
#include "military/army/SoldierDefendFlagState.h"
#include "military/army/SoldierFormationState.h"
#include "military/conquest/FlagCaptureController.h"

namespace crownfield {
namespace {

using testing::IsIn;
using testing::KingdomScene;
using testing::Machine;

// The kingdom scene with the flag's capture zone (its progress circle and hint circle) wired to the
// flag's unlockable, the hero standing at the flag, and whatever the test adds: defenders in a formation
// east of the flag, unlockables of the kingdom at given distances from the flag. The hero steps into the
// zone and out of it as its trigger would make it (Interact, EndInteraction).
class CaptureScene {
public:
    explicit CaptureScene(Machine& machine, float duration = 10.0f) : kingdoms(machine) {
        engine::SceneObject& zoneObject =
            kingdoms.Scene().Object("Capture Zone", &kingdoms.flag->GetObject());
        zone = &zoneObject.AddComponent<FlagCaptureController>();
        zone->duration = duration;
        zone->SetKingdom(kingdoms.kingdom);
        zone->SetProgressCircle(&zoneObject.AddComponent<ProgressCircleController>());
        hint = &kingdoms.Scene().Object("Hint", &zoneObject);
        zone->SetHint(hint);
        zone->onUnlock.AddListener([this] {
            ++unlocks;
            kingdoms.flagUnlockable->Unlock();
        });
        kingdoms.barracks.army.hero->GetTransform().SetPosition(kingdoms.flag->GetTransform().GetPosition());
    }

    UnlockableController& Unlockable(float distance) {
        engine::SceneObject& object = kingdoms.Scene().Object("Unlockable " + std::to_string(distance));
        object.GetTransform().SetPosition(kingdoms.flag->GetTransform().GetPosition() +
                                          engine::Vector3{0.0f, 0.0f, distance});
        auto& unlockable = object.AddComponent<UnlockableController>();
        kingdoms.kingdom->AddUnlockWithFlag(unlockable);
        return unlockable;
    }

    std::vector<SoldierController*> Defenders(int count) {
        testing::ArmyScene& army = kingdoms.barracks.army;
        const engine::Vector3 at =
            kingdoms.flag->GetTransform().GetPosition() + engine::Vector3{8.0f, 0.0f, 0.0f};
        FormationController& formation = army.Formation(at, 1.5f);
        std::vector<SoldierController*> defenders;
        for (int n = 0; n < count; ++n) {
            defenders.push_back(&army.Soldier(FormationController::Slot(at, 1.5f, n, count), false, 3));
            formation.AddPlacedSoldier(*defenders.back());
        }
        kingdoms.kingdom->AddFormation(formation);
        return defenders;
    }

    IdleFramework::StaticModifierController& CaptureSpeed(float modifier, IdleFramework::ModifierType type) {
        auto& speed =
            kingdoms.Scene().Object("Capture Speed").AddComponent<IdleFramework::StaticModifierController>();
        speed.SetModifier(modifier);
        speed.SetType(type);
        zone->SetCaptureSpeedModifier(&speed);
        return speed;
    }

    void Enter() { zone->Interact(); }
    void Leave() { zone->EndInteraction(); }
    float HintSize() const { return hint->GetTransform().GetLocalScale().x; }
    float Shown() const { return zone->ProgressCircle()->Progress(); }

    KingdomScene kingdoms;
    FlagCaptureController* zone = nullptr;
    engine::SceneObject* hint = nullptr;
    int unlocks = 0;
};

// A capture-speed modifier that halves the time: a capture of 10 s takes 5 s of game time, the circle
// is half full after 2.5 s, and the capture fires the zone's unlock once and captures the kingdom.
TEST(FlagCaptureTest, AHalvingModifierCapturesInHalfTheTime) {
    Machine machine;
    CaptureScene scene(machine, 10.0f);
    scene.CaptureSpeed(0.5f, IdleFramework::ModifierType::Multiply);
    scene.kingdoms.Start();
    EXPECT_FLOAT_EQ(scene.zone->Duration(), 5.0f);

    scene.Enter();
    const double entered = engine::Time::GameTime();
    scene.kingdoms.StepSeconds(2.5f);
    EXPECT_NEAR(scene.Shown(), 0.5f, 0.01f);
    EXPECT_TRUE(scene.zone->ProgressCircle()->Active());
    std::optional<double> capturedAt;
    for (int frame = 0; frame < support::FramesIn(4.0f) && !capturedAt; ++frame) {
        scene.kingdoms.Step();
        if (scene.kingdoms.kingdom->Captured())
            capturedAt = engine::Time::GameTime() - entered;
    }
    ASSERT_TRUE(capturedAt.has_value());
    EXPECT_NEAR(*capturedAt, 5.0, 3.0 * support::kFrame) << "the begin and entry steps take a frame each";
    scene.kingdoms.StepSeconds(2.0f);
    EXPECT_EQ(scene.unlocks, 1);
    EXPECT_FLOAT_EQ(scene.kingdoms.Kingdoms(), 1.0f);
    EXPECT_FALSE(scene.zone->IsInteracting());
    EXPECT_FLOAT_EQ(scene.zone->Timer(), 0.0f);
}

// The farthest thing the flag opens lies 15 from it: the full hint is 50 across. Half-way it is 25 across
// and has opened what lies within 12.5, nothing farther; at the end everything is open.
TEST(FlagCaptureTest, TheHintGrowsWithTheProgressAndOpensWhatItReaches) {
    Machine machine;
    CaptureScene scene(machine, 10.0f);
    std::vector<UnlockableController*> around;
    for (float distance : {5.0f, 12.0f, 13.0f, 15.0f})
        around.push_back(&scene.Unlockable(distance));
    scene.kingdoms.Start();
    EXPECT_FLOAT_EQ(scene.zone->HintScale(), 50.0f);
    EXPECT_FALSE(scene.hint->IsActiveSelf()) << "hidden until a capture begins";

    scene.Enter();
    while (scene.zone->Progress() < 0.5f)
        scene.kingdoms.Step();
    EXPECT_TRUE(scene.hint->IsActiveSelf());
    EXPECT_NEAR(scene.HintSize(), 25.0f, 0.1f);
    EXPECT_TRUE(around[0]->Unlocked());
    EXPECT_TRUE(around[1]->Unlocked());
    EXPECT_FALSE(around[2]->Unlocked());
    EXPECT_FALSE(around[3]->Unlocked());

    scene.kingdoms.StepSeconds(5.5f);
    for (const UnlockableController* unlockable : around)
        EXPECT_TRUE(unlockable->Unlocked());
    EXPECT_FALSE(scene.hint->IsActiveSelf()) << "the circle goes with the capture";
}

// The defenders leave their formation for the hero while the capture runs, and the player's soldiers are
// called; leaving at 80 % calls them off, puts the timer and the circle back to nothing and keeps what
// the circle opened. Coming back starts from nothing.
TEST(FlagCaptureTest, LeavingAt80PercentCallsTheDefendersOffAndKeepsTheUnlocks) {
    Machine machine;
    CaptureScene scene(machine, 2.5f);
    const std::vector<SoldierController*> defenders = scene.Defenders(3);
    UnlockableController& near = scene.Unlockable(4.0f);
    scene.kingdoms.Start();
    scene.kingdoms.StepSeconds(0.5f);

    scene.Enter();
    scene.kingdoms.StepSeconds(0.5f);
    for (const SoldierController* defender : defenders) {
        EXPECT_TRUE(defender->DefendingFlag);
        EXPECT_FALSE(IsIn<SoldierFormationState>(*defender));
    }
    EXPECT_TRUE(scene.kingdoms.barracks.army.battle->HasAttackers()) << "the troops are called";
    while (scene.zone->Progress() < 0.8f)
        scene.kingdoms.Step();
    EXPECT_TRUE(near.Unlocked());

    scene.Leave();
    scene.kingdoms.Step();
    EXPECT_FLOAT_EQ(scene.zone->Timer(), 0.0f);
    EXPECT_FLOAT_EQ(scene.Shown(), 0.0f);
    EXPECT_FALSE(scene.zone->ProgressCircle()->Active());
    EXPECT_FALSE(scene.hint->IsActiveSelf());
    scene.kingdoms.StepSeconds(1.0f);
    for (const SoldierController* defender : defenders) {
        EXPECT_FALSE(defender->DefendingFlag);
        EXPECT_TRUE(IsIn<SoldierFormationState>(*defender) || defender->HasValidTarget());
    }
    EXPECT_TRUE(near.Unlocked()) << "what the circle opened stays open";
    EXPECT_FALSE(scene.kingdoms.kingdom->Captured());
    EXPECT_EQ(scene.unlocks, 0);

    scene.Enter();
    scene.kingdoms.StepSeconds(0.5f);
    EXPECT_NEAR(scene.zone->Progress(), 0.5f / 2.5f, 0.02f) << "a new stay starts from nothing";
}

struct NoTimeCase {
    const char* name;
    float duration;
    std::optional<float> add;  // a capture-speed modifier that adds this
};

void PrintTo(const NoTimeCase& c, std::ostream* out) {
    *out << c.name;
}

class FlagCaptureNoTimeTest : public ::testing::TestWithParam<NoTimeCase> {};

// A capture that takes no time (or less) is complete from the start: the circle is full and the hint whole,
// never not-a-number or below nothing, and the capture fires on the first frame of the stay.
TEST_P(FlagCaptureNoTimeTest, IsCompleteFromTheStart) {
    const NoTimeCase& c = GetParam();
    Machine machine;
    CaptureScene scene(machine, c.duration);
    if (c.add)
        scene.CaptureSpeed(*c.add, IdleFramework::ModifierType::Add);
    scene.kingdoms.Start();
    EXPECT_FLOAT_EQ(scene.zone->Progress(), 1.0f);

    scene.Enter();
    scene.kingdoms.Step(2);
    EXPECT_FLOAT_EQ(scene.zone->Progress(), 1.0f);
    EXPECT_TRUE(std::isfinite(scene.HintSize()));
    scene.kingdoms.Step();
    EXPECT_EQ(scene.unlocks, 1);
    EXPECT_TRUE(scene.kingdoms.kingdom->Captured());
}

INSTANTIATE_TEST_SUITE_P(Duration, FlagCaptureNoTimeTest,
                         ::testing::Values(NoTimeCase{"Zero", 0.0f, {}},
                                           NoTimeCase{"TakenToZeroByTheModifier", 2.0f, -2.0f},
                                           NoTimeCase{"TakenBelowZeroByTheModifier", 1.0f, -3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace crownfield
