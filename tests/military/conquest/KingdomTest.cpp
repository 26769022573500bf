#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "KingdomScene.h"
#include "content/KindRegistry.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "military/conquest/ConquestKinds.h"

namespace crownfield {
namespace {

using testing::KingdomScene;
using testing::Machine;

constexpr float kFrameTolerance = 1.5f * support::kFrame;

struct RepaintCase {
    const char* name;
    std::vector<float> distances;     // of the styled objects from the flag
    std::optional<size_t> destroyed;  // one of them destroyed before the capture
    std::vector<float> paintedAt;     // game seconds after the capture, for those not destroyed
    float shotOffAt;
};

void PrintTo(const RepaintCase& c, std::ostream* out) {
    *out << c.name;
}

class KingdomRepaintTest : public ::testing::TestWithParam<RepaintCase> {};

// The colour spreads from the flag in rings (3, 13, 23, 33 units) one every 0.3 s, and the camera shot
// ends on the first check that finds nothing left, so a shot with nothing to paint goes on and off in the
// same step. An object destroyed after it was listed counts as painted: the shot still ends.
TEST_P(KingdomRepaintTest, PaintsRingByRingAndEndsTheShotOnTheFirstEmptyCheck) {
    const RepaintCase& c = GetParam();
    Machine machine;
    KingdomScene scene(machine);
    for (float distance : c.distances)
        scene.Styled(distance);
    scene.Start();
    std::vector<StyleController*> kept = scene.styled;
    if (c.destroyed) {
        scene.World().Destroy(kept[*c.destroyed]->GetObject());
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(*c.destroyed));
        scene.Step();
    }
    const int enabledBefore = scene.shotProbe->enabled;
    const int disabledBefore = scene.shotProbe->disabled;

    const double captured = engine::Time::GameTime();
    scene.kingdom->Capture();
    std::vector<std::optional<float>> paintedAt(kept.size());
    std::optional<float> shotOffAt;
    for (int frame = 0; frame <= support::FramesIn(3.0f); ++frame) {
        const auto since = static_cast<float>(engine::Time::GameTime() - captured);
        for (size_t i = 0; i < kept.size(); ++i)
            if (!paintedAt[i] && kept[i]->GetStyleData() == scene.mainStyle)
                paintedAt[i] = since;
        if (!shotOffAt && !scene.shot->IsActiveSelf())
            shotOffAt = since;
        scene.Step();
    }

    for (size_t i = 0; i < kept.size(); ++i) {
        ASSERT_TRUE(paintedAt[i].has_value()) << "object " << i << " never painted";
        EXPECT_NEAR(*paintedAt[i], c.paintedAt[i], kFrameTolerance) << "object " << i;
        EXPECT_TRUE(kept[i]->Captured()) << "object " << i;
    }
    ASSERT_TRUE(shotOffAt.has_value()) << "the camera shot never ended";
    EXPECT_NEAR(*shotOffAt, c.shotOffAt, kFrameTolerance);
    EXPECT_EQ(scene.shotProbe->enabled - enabledBefore, 1) << "the shot went live once";
    EXPECT_EQ(scene.shotProbe->disabled - disabledBefore, 1);
    EXPECT_FALSE(scene.kingdom->IsRepainting());
    EXPECT_TRUE(scene.kingdom->PaintOnCapture().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rings, KingdomRepaintTest,
    ::testing::Values(
        RepaintCase{"FourRings", {2.0f, 12.0f, 14.0f, 25.0f}, {}, {0.0f, 0.3f, 0.6f, 0.9f}, 1.2f},
        RepaintCase{"NothingToPaint", {}, {}, {}, 0.0f},
        RepaintCase{"ADestroyedEntry", {2.0f, 25.0f}, 1, {0.0f}, 0.3f}),
    [](const auto& info) { return std::string(info.param.name); });

// The flag's unlock in play is the capture: the kingdom is marked, counted once, its styled objects
// marked, its event raised and the capture reported; the barrack's maximum grows by 2 and the headless
// summary names the kingdom.
TEST(KingdomTest, AFlagUnlockedInPlayCapturesTheKingdom) {
    Machine machine;
    KingdomScene scene(machine);
    StyleController& banner = scene.Styled(5.0f);
    int raised = 0;
    scene.kingdom->onCapture.AddListener([&raised] { ++raised; });
    KindRegistry kinds;
    military::conquest::RegisterKinds(kinds);
    scene.Start();
    ASSERT_EQ(scene.barracks.barrack->CurrentMaxSoldiers(), 5);
    EXPECT_EQ(kinds.Summary().Collect(scene.World()),
              std::vector<std::string>{"kingdoms captured: none (0 of 1)"});

    scene.flagUnlockable->Unlock();
    EXPECT_TRUE(scene.kingdom->Captured());
    EXPECT_FLOAT_EQ(scene.Kingdoms(), 1.0f);
    EXPECT_TRUE(banner.Captured());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(machine.LevelsReached(), std::vector<std::string>{"LevelReached:kingdom_east"});
    EXPECT_EQ(scene.barracks.barrack->CurrentMaxSoldiers(), 7);
    EXPECT_EQ(kinds.Summary().Collect(scene.World()),
              std::vector<std::string>{"kingdoms captured: kingdom_east (1 of 1)"});
}

class KingdomCheatKeyTest : public ::testing::TestWithParam<bool> {};

// P captures again at every press (one more kingdom each time), but only where the developer tools are on.
TEST_P(KingdomCheatKeyTest, PCapturesOnlyWithTheDeveloperToolsOn) {
    const bool cheats = GetParam();
    Machine machine;
    KingdomScene scene(machine);
    scene.EnableCheats(cheats);
    scene.Start();
    scene.PressKey(engine::Key::P);
    scene.PressKey(engine::Key::P);
    EXPECT_FLOAT_EQ(scene.Kingdoms(), cheats ? 2.0f : 0.0f);
    EXPECT_EQ(scene.kingdom->Captured(), cheats);
}

INSTANTIATE_TEST_SUITE_P(DeveloperTools, KingdomCheatKeyTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "On" : "Off"); });

struct ListeningCase {
    const char* name;
    bool captureFirst;  // captured by Capture() before the rest
    bool reEnable;      // disabled and enabled again
    bool disabledAtUnlock;
    float kingdoms;  // counted once the flag is unlocked (again)
};

void PrintTo(const ListeningCase& c, std::ostream* out) {
    *out << c.name;
}

class KingdomListeningTest : public ::testing::TestWithParam<ListeningCase> {};

// The kingdom hears its flag once, only while enabled and not yet captured.
TEST_P(KingdomListeningTest, HearsItsFlagOnceWhileEnabledAndNotCaptured) {
    const ListeningCase& c = GetParam();
    Machine machine;
    KingdomScene scene(machine);
    scene.Start();
    if (c.captureFirst)
        scene.kingdom->Capture();
    if (c.reEnable) {
        scene.kingdom->SetEnabled(false);
        scene.kingdom->SetEnabled(true);
    }
    if (c.disabledAtUnlock)
        scene.kingdom->SetEnabled(false);
    // A flag taken back and unlocked again would capture again if the kingdom still listened.
    for (int unlock = 0; unlock < 2; ++unlock) {
        scene.flagUnlockable->SetUnlocked(false);
        scene.flagUnlockable->Unlock();
    }
    EXPECT_FLOAT_EQ(scene.Kingdoms(), c.kingdoms);
    EXPECT_FALSE(scene.kingdom->IsListeningToFlag());
}

INSTANTIATE_TEST_SUITE_P(
    Flag, KingdomListeningTest,
    ::testing::Values(ListeningCase{"DisabledAndEnabledCountsOnce", false, true, false, 1.0f},
                      ListeningCase{"DisabledHearsNothing", false, false, true, 0.0f},
                      ListeningCase{"CapturedHearsNothingAfterAnEnable", true, true, false, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Save, quit, start again: the kingdom is captured, its objects show the main style at once, and
// nothing of the capture happens again: no count, no event, no repaint or shot, no report. The
// recruits come back and the barrack's maximum counts the capture.
TEST(KingdomRestartTest, ACapturedKingdomStaysCapturedWithoutReplayingTheCapture) {
    Machine machine;
    {
        KingdomScene first(machine);
        first.Styled(2.0f);
        first.Styled(12.0f);
        first.Start();
        first.barracks.soldiers->SetAmount(3.0f);
        first.flagUnlockable->Unlock();
        first.StepSeconds(2.0f);
        first.SaveAndQuit();
    }
    KingdomScene second(machine);
    second.Styled(2.0f);
    second.Styled(12.0f);
    int raised = 0;
    second.kingdom->onCapture.AddListener([&raised] { ++raised; });
    second.Start();

    EXPECT_TRUE(second.kingdom->Captured());
    EXPECT_TRUE(second.flagUnlockable->Unlocked());
    EXPECT_FLOAT_EQ(second.Kingdoms(), 1.0f) << "the count is the saved one, not added to";
    for (const StyleController* styled : second.styled) {
        EXPECT_TRUE(styled->Captured());
        EXPECT_EQ(styled->GetStyleData(), second.mainStyle) << "shown at once";
    }
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(second.kingdom->IsRepainting());
    EXPECT_FALSE(second.kingdom->IsListeningToFlag());
    EXPECT_FALSE(second.shot->IsActiveSelf());
    EXPECT_EQ(second.shotProbe->enabled, 0);
    EXPECT_EQ(machine.LevelsReached().size(), 1u) << "reported in the first run only";
    second.Step(2);
    EXPECT_EQ(second.barracks.barrack->NumSoldiers(), 3);
    EXPECT_EQ(second.barracks.barrack->CurrentMaxSoldiers(), 7);
}

}  // namespace
}  // namespace crownfield
