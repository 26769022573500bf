/*
 * Follows a completed zone to the buildable it belongs to and on to a gate that depends on it. The
 * zone's completion switches the buildable from Build to Ready within the call, which swaps its
 * looks and tells its listeners; the gate follows a frame later. The restart test plays the same
 * site twice on one data folder, so the second scene starts from what the first saved.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ConstructionScene.h"
#include "construction/BuildableController.h"
#include "construction/BuildableGateController.h"

namespace crownfield {
namespace {

using engine::testing::ScopedDataFolder;
using testing::ConstructionScene;
using State = BuildableController::State;

class BuildableTest : public ::testing::Test {
protected:
    BuildableTest() {
        zone = &scene.AddZone("bridge", 100.0f, 0.0f, 1);
        buildable = &scene.AddBuildable(*zone);
        // Listens before the scene starts, so that the first telling of the state is recorded too.
        buildable->onStateChanged.AddListener([this](State state) { shown.push_back(state); });
    }

    ScopedDataFolder data;
    ConstructionScene scene{data};
    BuildController* zone = nullptr;
    BuildableController* buildable = nullptr;
    std::vector<State> shown;
};

TEST_F(BuildableTest, TheSiteTurnsReadyWhenItsZoneCompletesAndEachEnablingTellsTheState) {
    scene.Start();
    EXPECT_EQ(shown, (std::vector<State>{State::Build}));
    EXPECT_TRUE(buildable->BuildLook()->IsActiveSelf());
    EXPECT_FALSE(buildable->ReadyLook()->IsActiveSelf());

    // No frame passes before the checks: state, looks and event all change within this call.
    zone->BuildComplete(false);
    EXPECT_EQ(shown, (std::vector<State>{State::Build, State::Ready}));
    EXPECT_FALSE(buildable->BuildLook()->IsActiveSelf());
    EXPECT_TRUE(buildable->ReadyLook()->IsActiveSelf());

    // Enabling the component and activating its object both tell the current state again, which
    // adds two Ready entries to the two already there.
    buildable->SetEnabled(false);
    buildable->SetEnabled(true);
    buildable->GetObject().SetActive(false);
    buildable->GetObject().SetActive(true);
    EXPECT_EQ(shown, (std::vector<State>{State::Build, State::Ready, State::Ready, State::Ready}));
    zone->BuildComplete(false);
    EXPECT_EQ(shown.size(), 4u) << "an unchanged state is not told again";
}

TEST_F(BuildableTest, AGateOpensTheFrameAfterItsBuildableIsReadyAndFollowsItBack) {
    engine::SceneObject& object = scene.Object("Gate");
    auto& gate = object.AddComponent<BuildableGateController>();
    gate.SetBuildable(buildable);
    gate.SetLockedLook(&scene.Object("Closed", &object));
    gate.SetUnlockedLook(&scene.Object("Open", &object));
    scene.Start();
    EXPECT_TRUE(gate.LockedLook()->IsActiveSelf());
    EXPECT_FALSE(gate.UnlockedLook()->IsActiveSelf());

    // Sets the state directly, leaving the zone out, so that only the gate's reaction is tested.
    buildable->SetCurrentState(State::Ready);
    EXPECT_FALSE(gate.Unlocked()) << "not within the same frame";
    scene.Step();
    EXPECT_TRUE(gate.Unlocked());
    EXPECT_FALSE(gate.LockedLook()->IsActiveSelf());
    EXPECT_TRUE(gate.UnlockedLook()->IsActiveSelf());
    scene.Step(10);
    EXPECT_TRUE(gate.Unlocked()) << "it stays open";

    // The gate follows the state both ways, so going back to Build closes it again, also a frame
    // later.
    buildable->SetCurrentState(State::Build);
    scene.Step();
    EXPECT_FALSE(gate.Unlocked());
    EXPECT_TRUE(gate.LockedLook()->IsActiveSelf());
}

class BuildableRestartTest : public ::testing::Test {
protected:
    // Only the folder is shared; each run builds its own scene on it.
    ScopedDataFolder data;
};

TEST_F(BuildableRestartTest, ALoadedReadyBuildableShowsOnlyItsFinishedLookAndItsGateIsOpenFromTheFirstFrame) {
    {
        // The inner block destroys the first scene before the second is built on the same folder.
        ConstructionScene first(data);
        BuildController& zone = first.AddZone("bridge", 100.0f, 0.0f, 1);
        first.AddBuildable(zone);
        first.Start();
        first.economy.money->SetAmount(100.0f);
        first.Stay(zone);
        first.Step(3);
        ASSERT_TRUE(zone.IsComplete());
    }
    ConstructionScene next(data);
    // The same id as in the first scene, so that this zone finds the saved entry.
    BuildController& zone = next.AddZone("bridge", 100.0f, 0.0f, 1);
    BuildableController& buildable = next.AddBuildable(zone);
    std::vector<State> shown;
    buildable.onStateChanged.AddListener([&shown](State state) { shown.push_back(state); });
    engine::SceneObject& object = next.Object("Gate");
    auto& gate = object.AddComponent<BuildableGateController>();
    gate.SetBuildable(&buildable);
    gate.SetLockedLook(&next.Object("Closed", &object));
    gate.SetUnlockedLook(&next.Object("Open", &object));
    bool readyLookSeenAtLoad = false;
    // Records whether the finished look was already active at the moment the loaded zone raised
    // its completion.
    zone.onBuildComplete.AddListener([&] { readyLookSeenAtLoad = buildable.ReadyLook()->IsActiveSelf(); });
    next.Start();
    EXPECT_TRUE(readyLookSeenAtLoad) << "finished before the zone's first frame";
    EXPECT_FALSE(buildable.BuildLook()->IsActiveSelf());
    EXPECT_EQ(buildable.CurrentState(), State::Ready);
    // The listener hears only Build although the state is Ready: after a load, CurrentState is
    // what tells the truth, and not the last event.
    EXPECT_EQ(shown, (std::vector<State>{State::Build})) << "the load and the completion tell nothing";
    EXPECT_TRUE(gate.Unlocked()) << "open from the first frame";
    EXPECT_TRUE(gate.UnlockedLook()->IsActiveSelf());
}

}  // namespace
}  // namespace crownfield
