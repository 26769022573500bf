#include <gtest/gtest.h>

#include <string>

#include "TileScene.h"
#include "engine/platform/ScopedDataFolder.h"
#include "tiles/BridgeController.h"
#include "tiles/TileController.h"

namespace crownfield {
namespace {

using engine::testing::ScopedDataFolder;
using testing::TileScene;

constexpr const char* kRecordFile = "save_data.json";

// A bridge tile with its unlock zone, the bridge keeping the flag in a record of its own.
struct BridgeTile {
    explicit BridgeTile(TileScene& scene)
        : shore(scene.AddTile("e3", {0, 0, 0}, true)),
          tile(scene.AddTile("f3", {10, 0, 0}, false)),
          zone(scene.AddZone(tile, 150.0f)) {
        TileScene::Link(shore, Direction::E, tile);
        engine::SceneObject& keeper = scene.Object("Bridge", &tile.GetObject());
        keeper.AddComponent<SavedEntityImplementation>().SetId("bridge:f3");
        bridge = &keeper.AddComponent<BridgeController>();
        tile.onUnlock.AddListener([this] { ++unlocks; });
    }

    TileController& shore;
    TileController& tile;
    TileUnlockInteractionTrigger& zone;
    BridgeController* bridge = nullptr;
    int unlocks = 0;
};

TEST(BridgeTest, KeepsTheTilesFlagInItsOwnRecord) {
    ScopedDataFolder data;
    {
        TileScene scene(data);
        BridgeTile map(scene);
        scene.Start();
        EXPECT_EQ(map.bridge->Tile(), &map.tile);
        auto* entity = map.bridge->GetObject().GetComponent<SavedEntityImplementation>();
        entity->SetDirty(false);
        map.tile.Unlock();
        scene.Step();
        EXPECT_TRUE(entity->IsDirty()) << "the bridge saw the change";
    }
    const std::string record = data.ReadFile(kRecordFile);
    EXPECT_NE(record.find(R"("bridge:f3":{"data":{"unlocked":true)"), std::string::npos) << record;
}

// The bridge's record says unlocked, the tile's own record does not (written by an older game): the
// bridge restores the tile as a load does.
TEST(BridgeTest, RestoresTheTileLikeALoadWithoutAnEventARiseOrAReward) {
    ScopedDataFolder data;
    data.WriteFile(kRecordFile, R"({"entities":{"bridge:f3":{"data":{"unlocked":true}}}})");
    TileScene scene(data);
    BridgeTile map(scene);
    scene.Start();
    EXPECT_TRUE(map.tile.Unlocked());
    EXPECT_EQ(map.unlocks, 0);
    EXPECT_TRUE(map.tile.UnlockedState()->IsActiveSelf());
    EXPECT_FLOAT_EQ(map.tile.UnlockedState()->GetTransform().GetLocalScale().x, 1.0f) << "no rise";
    EXPECT_FLOAT_EQ(map.tile.UnlockedState()->GetTransform().GetLocalPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(scene.tiles->Amount(), 0.0f) << "not counted";
    EXPECT_FLOAT_EQ(scene.economy.manager->CurrentXp(), 0.0f) << "not rewarded";
}

// A bridge whose object only comes to life after the load reads its record then, outside the load.
TEST(BridgeTest, ABridgeThatStartsAfterTheLoadStillRestoresWithoutAnEvent) {
    ScopedDataFolder data;
    data.WriteFile(kRecordFile, R"({"entities":{"bridge:f3":{"data":{"unlocked":true}}}})");
    TileScene scene(data);
    BridgeTile map(scene);
    map.bridge->GetObject().SetActive(false);
    scene.Start();
    ASSERT_FALSE(map.tile.Unlocked());

    map.bridge->GetObject().SetActive(true);
    EXPECT_TRUE(map.tile.Unlocked());
    EXPECT_EQ(map.unlocks, 0);
    EXPECT_FLOAT_EQ(map.tile.UnlockedState()->GetTransform().GetLocalScale().x, 1.0f) << "no rise";
    EXPECT_FLOAT_EQ(scene.tiles->Amount(), 0.0f) << "not counted";
}

}  // namespace
}  // namespace crownfield
