/*
 * Checks how a tile switches between its locked and unlocked looks, and tells an unlock made in
 * play from one restored by a load. In play an unlock raises the event, marks the entity dirty and
 * lets the content rise over several frames; during a load the content is whole at once and no
 * event is raised. The restart tests run two scenes in turn on one data folder, with listeners
 * added before Start() so that an event during the load would be caught. The last test covers a
 * button with the same pair of looks, on a bare engine without a save.
 */
#include <gtest/gtest.h>

#include <string>

#include "TileScene.h"
#include "engine/platform/ScopedDataFolder.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"
#include "tiles/TileController.h"
#include "tiles/UnlockableButtonBehaviour.h"

namespace crownfield {
namespace {

using engine::testing::ScopedDataFolder;
using testing::TileScene;

// Allowance for positions and scales computed in floating point.
constexpr float kTolerance = 1e-4f;

// One locked tile, counting its unlock events.
class TileUnlockTest : public ::testing::Test {
protected:
    // The listener is added before Start(), so an event raised by the load would be counted as
    // well. The dirty flag is cleared last, so that a test finding it set knows its own call did
    // it.
    void SetUp() override {
        tile = &scene.AddTile("a", {0, 0, 0}, false);
        tile->onUnlock.AddListener([this] { ++unlocks; });
        scene.Start();
        entity = tile->GetObject().GetComponent<SavedEntityImplementation>();
        entity->SetDirty(false);
    }
    engine::Transform& Content() { return tile->UnlockedState()->GetTransform(); }

    ScopedDataFolder data;
    TileScene scene{data};
    TileController* tile = nullptr;
    SavedEntityImplementation* entity = nullptr;
    int unlocks = 0;
};

TEST_F(TileUnlockTest, AnUnlockInPlayRaisesOnceMarksDirtyAndRaisesTheContentOutOfTheGround) {
    ASSERT_FALSE(tile->UnlockedState()->IsActiveSelf());
    ASSERT_TRUE(tile->LockedState()->IsActiveSelf());

    tile->Unlock();
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(entity->IsDirty());
    EXPECT_TRUE(tile->UnlockedState()->IsActiveSelf());
    EXPECT_FALSE(tile->LockedState()->IsActiveSelf());
    // No frame has run yet: the content must already be at the bottom of its rise and at scale 0,
    // or it would be drawn once at full size.
    EXPECT_NEAR(Content().GetLocalPosition().y, -TileController::RISE_DEPTH, kTolerance);
    EXPECT_NEAR(Content().GetLocalScale().x, 0.0f, kTolerance);

    // Half of a rise of 0.3 seconds. Quadratic ease-out gives 1 - (1 - 0.5)^2 = 0.75 there, where
    // a linear rise would give 0.5.
    scene.StepSeconds(0.15f);
    const float height = Content().GetLocalPosition().y;
    const float scale = Content().GetLocalScale().y;
    EXPECT_GT(height, -TileController::RISE_DEPTH);
    EXPECT_LT(height, 0.0f);
    EXPECT_GT(scale, 0.5f) << "quadratic ease-out: past half way at half time";
    EXPECT_LT(scale, 1.0f);

    // Brings the total to 0.32 seconds, just past the end of the rise.
    scene.StepSeconds(0.17f);
    EXPECT_NEAR(Content().GetLocalPosition().y, 0.0f, kTolerance);
    EXPECT_NEAR(Content().GetLocalScale().z, 1.0f, kTolerance);

    tile->Unlock();
    tile->SetUnlocked(true);
    EXPECT_EQ(unlocks, 1) << "an unlocked tile unlocks no more";
    EXPECT_NEAR(Content().GetLocalScale().x, 1.0f, kTolerance) << "and starts no new rise";
}

TEST_F(TileUnlockTest, LockingSwitchesTheLooksBackAndRaisesNothing) {
    tile->Unlock();
    // Lets the rise finish; the counter and the dirty flag are then reset, so the checks see only
    // what locking does.
    scene.StepSeconds(0.5f);
    unlocks = 0;
    entity->SetDirty(false);

    tile->SetUnlocked(false);
    EXPECT_EQ(unlocks, 0);
    EXPECT_TRUE(entity->IsDirty());
    EXPECT_TRUE(tile->LockedState()->IsActiveSelf());
    EXPECT_FALSE(tile->UnlockedState()->IsActiveSelf());
}

// The game after a restart: a stand-in for what restores an unlock from a record of its own (a
// kingdom's unlock list, a bridge) writes the flag through the setter during the load.
class RestoringUnlocker : public engine::Component, public ISavedEntityListener {
public:
    engine::Handle<TileController> tile;

    void SaveState(SavedEntityData& entry) override { entry.SetValue("captured", true); }
    void LoadSavedState(SavedEntityData& entry) override {
        // The default false covers a game with no record yet. The handle is tested as well, since
        // it may hold no tile.
        if (entry.GetValue("captured", false) && tile)
            tile->Unlock();
    }

protected:
    void Awake() override { SaveManager<SaveData>::AddListener(this); }
};

TEST(TileRestart, ATileUnlockedInPlayComesBackWholeAtOnceWithoutAnEvent) {
    ScopedDataFolder data;
    {
        TileScene first(data);
        TileController& tile = first.AddTile("a", {0, 0, 0}, false);
        first.Start();
        tile.Unlock();
        first.Step();
    }
    TileScene second(data);
    // Built locked again, so the unlocked state found after Start() can only come from the record.
    TileController& tile = second.AddTile("a", {0, 0, 0}, false);
    int unlocks = 0;
    tile.onUnlock.AddListener([&unlocks] { ++unlocks; });
    second.Start();
    EXPECT_TRUE(tile.Unlocked());
    EXPECT_EQ(unlocks, 0);
    EXPECT_TRUE(tile.UnlockedState()->IsActiveSelf());
    EXPECT_FALSE(tile.LockedState()->IsActiveSelf());
    // Full scale after the single frame that Start() runs: a rise would still be near 0 here.
    EXPECT_NEAR(tile.UnlockedState()->GetTransform().GetLocalScale().x, 1.0f, kTolerance);
    EXPECT_NEAR(tile.UnlockedState()->GetTransform().GetLocalPosition().y, 0.0f, kTolerance);
}

TEST(TileRestart, AnUnlockWrittenWhileTheRecordIsRestoredIsNoUnlockOfPlay) {
    ScopedDataFolder data;
    const auto build = [](TileScene& scene) -> RestoringUnlocker& {
        TileController& tile = scene.AddTile("a", {0, 0, 0}, false);
        engine::SceneObject& kingdom = scene.Object("Kingdom");
        kingdom.AddComponent<SavedEntityImplementation>().SetId("kingdom:k");
        RestoringUnlocker& unlocker = kingdom.AddComponent<RestoringUnlocker>();
        unlocker.tile = &tile;
        return unlocker;
    };
    {
        TileScene first(data);
        RestoringUnlocker& unlocker = build(first);
        first.Start();
        // Nothing is unlocked in the first game; this only has the unlocker's record written, for
        // the second game to unlock the tile from.
        SaveManager<SaveData>::SetDirty(&unlocker);
    }
    TileScene second(data);
    TileController* tile = build(second).tile.Get();
    int unlocks = 0;
    tile->onUnlock.AddListener([&unlocks] { ++unlocks; });
    second.Start();
    EXPECT_TRUE(tile->Unlocked());
    EXPECT_EQ(unlocks, 0) << "restored, not unlocked again";
    EXPECT_NEAR(tile->UnlockedState()->GetTransform().GetLocalScale().x, 1.0f, kTolerance) << "no rise";

    // Locking first is needed, because unlocking an unlocked tile does nothing. The one event
    // shows that the silence of the load does not last.
    tile->SetUnlocked(false);
    tile->Unlock();
    EXPECT_EQ(unlocks, 1) << "after the load, an unlock is one of play again";
}

TEST(UnlockableButton, ShowsItsStartLookAtCreationAndFollowsEachChange) {
    engine::Engine engine;
    engine::World& world = engine.GetWorld();
    engine::SceneObject& button = world.CreateObject("Button");
    button.SetActive(false);
    engine::SceneObject& lockedLook = world.CreateObject("Locked", &button);
    engine::SceneObject& openLook = world.CreateObject("Unlocked", &button);
    auto& look = button.AddComponent<UnlockableButtonBehaviour>();
    look.SetLockedState(&lockedLook);
    look.SetUnlockedState(&openLook);
    look.SetStartLocked(true);
    // The button was kept inactive while its looks and start value were set, so it is created with
    // all of them in place.
    button.SetActive(true);
    EXPECT_TRUE(lockedLook.IsActiveSelf());
    EXPECT_FALSE(openLook.IsActiveSelf());

    look.SetLocked(false);
    EXPECT_FALSE(lockedLook.IsActiveSelf());
    EXPECT_TRUE(openLook.IsActiveSelf());

    // Hides the open look behind the button's back: if writing the same value applied the looks
    // again, it would reappear.
    openLook.SetActive(false);
    look.SetLocked(false);
    EXPECT_FALSE(openLook.IsActiveSelf()) << "writing the same value does nothing";
}

}  // namespace
}  // namespace crownfield
