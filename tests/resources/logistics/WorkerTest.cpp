#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "StorageScene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "idle/UpgradeModifierController.h"
#include "resources/logistics/WorkerHarvestState.h"
#include "resources/logistics/WorkerIdleState.h"
#include "resources/logistics/WorkerStoreState.h"
#include "resources/logistics/WorkerWalkToResourceState.h"

namespace crownfield {
namespace {

using engine::testing::ScopedDataFolder;
using testing::IsIn;
using testing::StorageScene;
using testing::StorageSetup;

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Vector2{a.x - b.x, a.z - b.z}.Magnitude();
}

// Workers that stand hidden (their upgrade at level 0), so only the test moves them.
StorageSetup HiddenWorkers(float count) {
    StorageSetup setup;
    setup.workers = LevelUpgrade{.base = count, .level = 0};
    return setup;
}

// The storage's cursor is shared: whichever worker searches takes the next node, and a search that
// lands on a spent node finds nothing but moves the cursor on.
TEST(WorkerNodes, TheWorkersOfAStorageTakeTheNodesInTurn) {
    ScopedDataFolder data;
    StorageScene scene(data, HiddenWorkers(2.0f));
    for (float x : {-6.0f, 0.0f, 6.0f})
        scene.AddNode({x, 0.0f, 10.0f});
    scene.Start();
    WorkerController& a = scene.Worker(0);
    WorkerController& b = scene.Worker(1);
    struct Search {
        WorkerController* worker;
        int node;
    };
    for (const Search s : {Search{&a, 0}, Search{&b, 1}, Search{&a, 2}, Search{&b, 0}}) {
        s.worker->ClearResource();
        ASSERT_TRUE(s.worker->NextResource());
        EXPECT_EQ(s.worker->CurrentResource(), scene.nodes[static_cast<size_t>(s.node)]);
    }
    scene.nodes[1]->Hit(3);
    a.ClearResource();
    EXPECT_FALSE(a.NextResource()) << "node 1 is spent";
    EXPECT_EQ(a.CurrentResource(), nullptr);
    EXPECT_TRUE(a.NextResource());
    EXPECT_EQ(a.CurrentResource(), scene.nodes[2]);
}

// The harvest point lies beside and above the node, never before or behind it; the worker walks to the
// ground below it.
TEST(WorkerNodes, TheHarvestPointIsOffAlongXAndUpAndTheWalkGoesBelowIt) {
    ScopedDataFolder data;
    StorageScene scene(data, HiddenWorkers(1.0f));
    const engine::Vector3 node{4.0f, 0.0f, 10.0f};
    scene.AddNode(node);
    scene.Start();
    WorkerController& worker = scene.Worker();
    ASSERT_TRUE(worker.NextResource());
    float highest = 0.0f;
    for (int i = 0; i < 50; ++i) {
        const engine::Vector3 point = worker.GetHarvestPosition();
        EXPECT_LE(engine::Vector3::Distance(point, node), WorkerController::HARVEST_SPREAD + 1e-4f);
        EXPECT_FLOAT_EQ(point.z, node.z);
        highest = std::max(highest, point.y - node.y);
        const engine::Vector3 below = worker.HarvestWalkPoint();
        EXPECT_FLOAT_EQ(below.x, point.x);
        EXPECT_FLOAT_EQ(below.y, node.y);
        EXPECT_FLOAT_EQ(below.z, point.z);
    }
    EXPECT_GT(highest, 0.5f) << "the offset takes the height";
}

// A worker walks to its node and swings; the swing that takes the node's last hit ends the harvest on the
// next frame, and the pieces it threw out still reach the worker about three seconds later.
TEST(WorkerHarvest, ANodeDrainedMidStrikeEndsTheHarvestAndItsYieldStillArrives) {
    ScopedDataFolder data;
    StorageScene scene(data);
    ResourceController& node = scene.AddNode({3.0f, 0.0f, 0.0f}, 1);
    scene.Start();
    WorkerController& worker = scene.Worker();
    ASSERT_TRUE(scene.StepUntil([&] { return IsIn<WorkerHarvestState>(worker); }, 10.0f));
    EXPECT_LT(engine::Vector3::Distance(worker.GetTransform().GetPosition(), worker.HarvestPosition()),
              worker.minHarvestDistance);
    scene.Step();
    EXPECT_EQ(worker.AnimationState(), WorkerController::HARVESTING_TRIGGER);
    ASSERT_TRUE(scene.StepUntil([&] { return node.CurrentHits() == 0; }, 5.0f)) << "the clip's swing struck";
    scene.Step();
    EXPECT_TRUE(IsIn<WorkerIdleState>(worker));
    EXPECT_FLOAT_EQ(worker.Amount(), 0.0f);
    scene.StepSeconds(2.8f);
    EXPECT_FLOAT_EQ(worker.Amount(), 0.0f) << "still waiting out the three seconds";
    scene.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(worker.Amount(), 1.0f);
    EXPECT_TRUE(scene.scene.World().FindObjectsOfType<CollectibleController>().empty()) << "taken in";
}

// A load that fills on the way to a node sends the worker to the storage in that very frame.
TEST(WorkerHarvest, AFullLoadTurnsTheWorkerHomewardInTheSameFrame) {
    ScopedDataFolder data;
    StorageScene scene(data);
    scene.AddNode({15.0f, 0.0f, 15.0f});
    scene.Start();
    WorkerController& worker = scene.Worker();
    ASSERT_TRUE(scene.StepUntil([&] { return IsIn<WorkerWalkToResourceState>(worker); }, 2.0f));
    scene.StepSeconds(0.5f);
    worker.SetAmount(worker.maxAmount);
    scene.Step();
    EXPECT_TRUE(IsIn<WorkerStoreState>(worker));
    EXPECT_LT(FlatDistance(worker.Agent()->Destination(), scene.storage->StorePosition()),
              StorageController::STORE_SPREAD + 0.01f)
        << "already heading for its unloading point";
}

// Unloading 12 into room for 5 stores 5 and keeps 7; at a limit of 5 that is a full load again, so the
// worker sets out to unload once more at once, and waits at the full storage.
TEST(WorkerStore, UnloadingTwelveIntoRoomForFiveKeepsSevenAndStartsTheNextTripAtOnce) {
    ScopedDataFolder data;
    StorageSetup setup;
    setup.capacity = LevelUpgrade{
        .base = 50.0f, .increase = 1.25f, .increaseMethod = IdleFramework::IncreaseMethod::Percent};
    setup.stored = 45.0f;
    StorageScene scene(data, setup);
    scene.Start();
    WorkerController& worker = scene.Worker();
    worker.SetAmount(12.0f);
    ASSERT_TRUE(scene.StepUntil([&] { return scene.storage->StoredAmount() == 50.0f; }, 5.0f));
    EXPECT_FLOAT_EQ(worker.Amount(), 7.0f);
    scene.Step();
    EXPECT_TRUE(IsIn<WorkerStoreState>(worker));
    scene.StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(worker.Amount(), 7.0f) << "waits while the storage is full";
    EXPECT_TRUE(IsIn<WorkerStoreState>(worker));
    scene.storage->TransferAvailableAmount();
    ASSERT_TRUE(scene.StepUntil([&] { return worker.Amount() == 0.0f; }, 2.0f));
    EXPECT_FLOAT_EQ(scene.storage->StoredAmount(), 7.0f);
}

// The walk asks for "Idle" every frame; the trigger fires once, and again only after another one.
TEST(WorkerAnimation, ARepeatedTriggerFiresOnce) {
    ScopedDataFolder data;
    StorageScene scene(data);
    scene.AddNode({15.0f, 0.0f, 15.0f});
    scene.Start();
    WorkerController& worker = scene.Worker();
    engine::animation::Animator& animator = *worker.GetAnimator();
    ASSERT_TRUE(scene.StepUntil([&] { return IsIn<WorkerWalkToResourceState>(worker); }, 2.0f));
    animator.ResetTrigger(WorkerController::IDLE_TRIGGER);
    scene.Step(5);
    EXPECT_FALSE(animator.IsTriggerSet(WorkerController::IDLE_TRIGGER));
    worker.SetAnimationState(WorkerController::HARVESTING_TRIGGER);
    worker.SetAnimationState(WorkerController::IDLE_TRIGGER);
    EXPECT_TRUE(animator.IsTriggerSet(WorkerController::IDLE_TRIGGER));
}

// The worker's pieces wait three seconds of real time before they fly in; a piece that someone else
// collected or that is gone by then gives the worker nothing.
TEST(WorkerHarvest, APieceTakenOrGoneWithinTheWaitGivesTheWorkerNothing) {
    enum class Meanwhile { Nothing, CollectedByTheHero, Destroyed };
    struct Case {
        const char* name;
        Meanwhile meanwhile;
        float load;
    };
    for (const Case c : {Case{"left lying", Meanwhile::Nothing, 1.0f},
                         Case{"collected by the hero", Meanwhile::CollectedByTheHero, 0.0f},
                         Case{"destroyed", Meanwhile::Destroyed, 0.0f}}) {
        SCOPED_TRACE(c.name);
        ScopedDataFolder data;
        StorageScene scene(data, HiddenWorkers(1.0f));
        scene.AddNode({4.0f, 0.0f, 10.0f});
        engine::SceneObject& hero = scene.scene.Object("Hero");
        scene.Start();
        WorkerController& worker = scene.Worker();
        ASSERT_TRUE(worker.NextResource());
        worker.Harvest();
        const std::vector<CollectibleController*> pieces =
            scene.scene.World().FindObjectsOfType<CollectibleController>();
        ASSERT_EQ(pieces.size(), 1u);
        scene.StepSeconds(1.5f);
        if (c.meanwhile == Meanwhile::CollectedByTheHero)
            pieces.front()->Collect(hero);
        else if (c.meanwhile == Meanwhile::Destroyed)
            scene.scene.World().Destroy(pieces.front()->GetObject());
        scene.StepSeconds(2.5f);
        EXPECT_FLOAT_EQ(worker.Amount(), c.load);
    }
}

// The worker buttons show the level as it is, the value as a number or a percentage, and the next
// level's gain by how the modifier grows.
TEST(WorkerUpgradeButtons, ShowTheLevelAsItIsTheValueAndTheGainOfTheNextLevel) {
    struct Case {
        const char* name;
        IdleFramework::ValueType shown;
        LevelUpgrade upgrade;
        const char* value;
        const char* increase;
        const char* level;
        const char* price;
    };
    const std::vector<Case> cases = {
        {"speed", IdleFramework::ValueType::Percent,
         LevelUpgrade{
             .base = 1.25f, .increase = 1.1f, .increaseMethod = IdleFramework::IncreaseMethod::Percent},
         "125%", "(+10%)", "Lv.0", "50"},
        {"count", IdleFramework::ValueType::Value, LevelUpgrade{.base = 1.0f, .increase = 1.0f, .level = 2},
         "3", "(+1)", "Lv.2", "112.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedDataFolder data;
        StorageSetup setup;
        setup.speed = c.upgrade;
        StorageScene scene(data, setup);
        StoragePopup& popup = scene.AddPopup();
        WorkerUpgradeButton& button = *popup.WorkerSpeedUpgradeButton();
        button.valueType = c.shown;
        for (auto setter : {&WorkerUpgradeButton::SetPriceLabel, &WorkerUpgradeButton::SetLevelLabel,
                            &WorkerUpgradeButton::SetValueLabel, &WorkerUpgradeButton::SetIncreaseLabel})
            (button.*setter)(&scene.scene.Object("Label").AddComponent<engine::ui::Text>());
        scene.Start();
        scene.Step();
        EXPECT_EQ(button.ValueLabel()->GetText(), "") << "no storage handed over yet: left alone";
        popup.SetStorage(scene.storage);
        scene.Step();
        EXPECT_EQ(button.ValueLabel()->GetText(), c.value);
        EXPECT_EQ(button.IncreaseLabel()->GetText(), c.increase);
        EXPECT_EQ(button.LevelLabel()->GetText(), c.level);
        EXPECT_EQ(button.PriceLabel()->GetText(), c.price);
        EXPECT_FALSE(button.GetButton()->GetInteractable()) << "no money";
        const int level = scene.storage->WorkerSpeedUpgrade()->Level();
        button.Execute();
        EXPECT_EQ(scene.storage->WorkerSpeedUpgrade()->Level(), level) << "nothing bought without the money";
    }
}

// A speed upgrade makes the workers walk faster (the game speed does not: workers keep to real time).
TEST(WorkerSpeed, TheSpeedModifierScalesTheWalk) {
    ScopedDataFolder data;
    StorageSetup setup;
    setup.speed = LevelUpgrade{
        .base = 1.5f, .increase = 1.1f, .increaseMethod = IdleFramework::IncreaseMethod::Percent};
    StorageScene scene(data, setup);
    scene.Start();
    scene.scene.economy.manager->SetFastForwardSpeedMultiplier(10.0f);
    scene.scene.economy.manager->SetFastForward(true);
    scene.Step(2);
    WorkerController& worker = scene.Worker();
    EXPECT_FLOAT_EQ(worker.Agent()->speed, worker.walkSpeed * 1.5f);
}

}  // namespace
}  // namespace crownfield
