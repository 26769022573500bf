/*
 * Checks where the tutorial's pointer is placed and how its manager moves through a list of tasks.
 * Pointer placement is a plain calculation tested without an engine. The other tests raise events
 * on a building, a rock and a barrack, or complete the tutorial outright, and then read the
 * current task, the index written to the settings store and the pointers' active flags. What a
 * test wants the manager to find at its start, such as a finished building or a stored index, has
 * to be set before the manager is switched on.
 */
#include "ui/onboarding/OnboardingManager.h"

#include <gtest/gtest.h>

#include <string>

#include "construction/BuildableController.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/ScopedDataFolder.h"
#include "engine/runtime/Engine.h"
#include "military/army/BarrackController.h"
#include "resources/nodes/ResourceController.h"
#include "support/FrameStepping.h"
#include "ui/onboarding/BuildOnboardingAction.h"
#include "ui/onboarding/MineOnboardingAction.h"
#include "ui/onboarding/RecruitSoldierOnboardingAction.h"

namespace crownfield {
namespace {

constexpr engine::Vector2 kScreen{1280, 720};

TEST(OnboardingPointer, SitsOnAVisibleTargetOrAtTheEdgeTurnedFromTheHero) {
    struct Case {
        const char* name;
        engine::Vector3 target;
        engine::Vector2 position;
        float degrees;
        bool onScreen;
    };
    // The hero stands at the centre of the screen, so mirroring (400, 120) gives (1280 - 400, 720
    // - 120) = (880, 600).
    const engine::Vector2 hero{640, 360};
    // Angles run counter-clockwise from the right with y upwards, taken from the hero to the
    // target: (-360, 1360) lies (-1000, 1000) away, which is 135 degrees. The position is limited
    // on each axis separately, giving (0, 720), not the point where the line to the target crosses
    // the edge. On screen the angle is a fixed -90 wherever the hero is.
    for (const Case& c : {
             Case{"on screen", {300, 200, 20}, {300, 200}, -90.0f, true},
             Case{"right of the screen", {1640, 360, 20}, {1280, 360}, 0.0f, false},
             Case{"above and left", {-360, 1360, 20}, {0, 720}, 135.0f, false},
             // Behind the camera a projection comes out mirrored: mirrored back it lies up and right of
             // the hero, and counts as off the screen even though its numbers fall inside it.
             Case{"behind the camera", {400, 120, -5}, {880, 600}, 45.0f, false},
         }) {
        const OnboardingManager::Pointer pointer = OnboardingManager::PlacePointer(c.target, hero, kScreen);
        EXPECT_EQ(pointer.onScreen, c.onScreen) << c.name;
        EXPECT_NEAR(pointer.position.x, c.position.x, 1e-3f) << c.name;
        EXPECT_NEAR(pointer.position.y, c.position.y, 1e-3f) << c.name;
        EXPECT_NEAR(pointer.degrees, c.degrees, 1e-3f) << c.name;
    }
}

// A manager with a pointer and a compass and three tasks under it: a building to finish, a rock to hit
// three times, a barrack to recruit three soldiers at. Built switched off and switched on by Start(), as
// a level is; the settings store is the test's own.
class OnboardingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the manager is created, so the index it reads and writes is in the test's
        // own store.
        data.Serve(engine.GetWorld());
        root = &engine.GetWorld().CreateObject("Tutorial");
        root->SetActive(false);
        manager = &root->AddComponent<OnboardingManager>();
        engine::SceneObject& arrow = engine.GetWorld().CreateObject("Pointer");
        engine.GetWorld().CreateObject("Arrow", &arrow);
        manager->SetArrow(&arrow);
        manager->SetCompass(&engine.GetWorld().CreateObject("Compass"));

        engine::SceneObject& site = engine.GetWorld().CreateObject("House");
        buildable = &site.AddComponent<BuildableController>();
        build = &Task<BuildOnboardingAction>();
        build->SetController(buildable);
        build->SetTarget(&site);
        engine::SceneObject& rockObject = engine.GetWorld().CreateObject("Iron Rock");
        rock = &rockObject.AddComponent<ResourceController>();
        mine = &Task<MineOnboardingAction>();
        mine->SetController(rock);
        mine->count = 3;
        barrack = &engine.GetWorld().CreateObject("Barrack").AddComponent<BarrackController>();
        recruit = &Task<RecruitSoldierOnboardingAction>();
        recruit->SetController(barrack);
        recruit->count = 3;
    }
    template <class T>
    T& Task() {
        // No call hands the tasks to the manager; sitting under the root ties them to it. They are
        // created in the order build, mine, recruit, which gives the indices 0, 1 and 2 the tests
        // expect.
        return engine.GetWorld().CreateObject("Task", root).AddComponent<T>();
    }
    void Start() {
        root->SetActive(true);
        support::StepFrames(engine, 1);
    }
    // The fallback of -100 is a value no test stores, so a missing entry cannot pass for a real
    // index.
    int Stored() { return data.Store().GetInt(OnboardingManager::ACTION_INDEX_KEY, -100); }

    engine::Engine engine;
    // Declared after the engine and so destroyed before it, while the world it was given still
    // exists.
    engine::testing::ScopedDataFolder data;
    engine::SceneObject* root = nullptr;
    OnboardingManager* manager = nullptr;
    BuildableController* buildable = nullptr;
    BuildOnboardingAction* build = nullptr;
    ResourceController* rock = nullptr;
    MineOnboardingAction* mine = nullptr;
    BarrackController* barrack = nullptr;
    RecruitSoldierOnboardingAction* recruit = nullptr;
};

TEST_F(OnboardingTest, AFreshGameStartsAtTheFirstTaskNamedInOrder) {
    Start();
    EXPECT_EQ(manager->ActionIndex(), 0);
    EXPECT_EQ(manager->CurrentAction(), build);
    // Every task object is created with the name "Task"; the manager's start replaces it with the
    // zero-based index, the kind of task and the name of the object it concerns.
    EXPECT_EQ(build->GetObject().GetName(), "0. Build House");
    EXPECT_EQ(mine->GetObject().GetName(), "1. Mine Iron Rock");
    EXPECT_EQ(recruit->GetObject().GetName(), "2. Recruit Soldiers Barrack");
    EXPECT_TRUE(manager->Arrow()->IsActiveSelf());
    EXPECT_TRUE(manager->Compass()->IsActiveSelf());
}

TEST_F(OnboardingTest, ATaskAlreadyDonePassesAtOnceAndTheNextStartsInTheSameFrame) {
    // Set before Start(), so the first task finds its building finished as it begins and no event
    // is needed to move on.
    buildable->SetStartState(BuildableController::State::Ready);
    Start();
    EXPECT_EQ(manager->CurrentAction(), mine);
    EXPECT_EQ(Stored(), 1);
}

TEST_F(OnboardingTest, OneHitEventCarryingThreeHitsMinesAndThreeSoldiersRecruit) {
    buildable->SetStartState(BuildableController::State::Ready);
    Start();
    // Mining adds up the hits an event carries, so one event of 3 meets the count of 3. Recruiting
    // counts one soldier for each event.
    rock->onHit.Invoke(*rock, ResourceHitEventArgs{3});
    // No frame is stepped in between: the next task takes over inside the event call, and is
    // already listening when the first soldier spawns.
    EXPECT_EQ(manager->CurrentAction(), recruit);
    barrack->onSpawnSoldier.Invoke();
    barrack->onSpawnSoldier.Invoke();
    EXPECT_EQ(manager->CurrentAction(), recruit) << "two of three";
    barrack->onSpawnSoldier.Invoke();
    EXPECT_FALSE(manager->Active());
    // Finishing the last task, index 2, stores 3, the length of the list.
    EXPECT_EQ(Stored(), 3);
    support::StepFrames(engine, 1);
    EXPECT_FALSE(manager->Arrow()->IsActiveSelf());
    EXPECT_FALSE(manager->Compass()->IsActiveSelf());
}

TEST_F(OnboardingTest, CompleteHidesThePointersAtTheNextUpdateAndStoresOneBeyondTheList) {
    Start();
    manager->Complete();
    // Three tasks plus one: ending the tutorial this way stores 4, which stays distinct from the 3
    // stored by playing it through.
    EXPECT_EQ(Stored(), 4);
    EXPECT_TRUE(manager->Arrow()->IsActiveSelf()) << "until the manager's next update";
    support::StepFrames(engine, 1);
    EXPECT_FALSE(manager->Arrow()->IsActiveSelf());
    EXPECT_FALSE(manager->Compass()->IsActiveSelf());
}

TEST_F(OnboardingTest, TheStoredTaskDecidesWhereTheTutorialResumes) {
    struct Case {
        int stored;
        int current;
        bool logged;
    };
    // Only negative indices are replaced by 0 with a warning. An index beyond the list is kept as
    // it is, without one.
    for (const Case& c : {Case{2, 2, false}, Case{-1, 0, true}, Case{-7, 0, true}, Case{9, 9, false}}) {
        data.Store().SetInt(OnboardingManager::ACTION_INDEX_KEY, c.stored);
        // A fresh capture for each case, opened before the manager exists, so it holds the warning
        // of this case and not of an earlier one.
        engine::LogCapture log;
        // This object is created switched on, so the manager reads the store as it is added and
        // the index can be checked without a frame. The fixture's own manager stays off, as
        // Start() is not called.
        auto& resumed = engine.GetWorld().CreateObject("Resumed").AddComponent<OnboardingManager>();
        EXPECT_EQ(resumed.ActionIndex(), c.current) << c.stored;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "the tutorial starts at its first task"), c.logged)
            << c.stored;
        engine.GetWorld().Destroy(resumed.GetObject());
    }
}

}  // namespace
}  // namespace crownfield
