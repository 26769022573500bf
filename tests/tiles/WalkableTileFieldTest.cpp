/*
 * Checks that the navigation surface follows the tiles: an unlocked tile has a navigation tile, a
 * locked one has none. FieldScene sets up the tiles, the navigation system and the field before
 * Start(), and the tests then change the tiles and query the surface directly. A restart is played
 * by building a second FieldScene on the same data folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "TileScene.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/platform/ScopedDataFolder.h"
#include "tiles/TileController.h"
#include "tiles/WalkableTileField.h"

namespace crownfield {
namespace {

using engine::testing::ScopedDataFolder;
using testing::TileScene;

// Two tiles in a row, the east one locked, on a navigation system, in a game that may be restarted.
struct FieldScene {
    // The navigation system is built on the scene's world, so `scene` is declared before it and
    // destroyed after it.
    explicit FieldScene(ScopedDataFolder& data)
        : scene(data),
          navigation(scene.World(), WalkableTileField::SurfaceSettings(), WalkableTileField::CrowdSettings()),
          west(scene.AddTile("west", {0, 0, 0}, true)),
          east(scene.AddTile("east", {10, 0, 0}, false)) {
        TileScene::Link(west, Direction::E, east);
        field = &scene.Object("Walkable Surface").AddComponent<WalkableTileField>();
    }
    // Takes grid coordinates, not world ones: the east tile at x = 10 is cell (1, 0).
    bool Walkable(int x, int z) const { return navigation.Surface().HasTile(x, z); }

    TileScene scene;
    engine::navigation::NavigationSystem navigation;
    TileController& west;
    TileController& east;
    WalkableTileField* field = nullptr;
};

TEST(WalkableTileFieldTest, AnUnlockAddsItsNavigationTileAndALockRemovesIt) {
    ScopedDataFolder data;
    FieldScene map(data);
    map.scene.Start();
    EXPECT_TRUE(map.Walkable(0, 0));
    EXPECT_FALSE(map.Walkable(1, 0));

    map.east.Unlock();
    EXPECT_TRUE(map.Walkable(1, 0)) << "at the unlock";
    std::vector<engine::Vector3> corners;
    // The path starts on the west tile and ends inside the east one, so it exists only if the two
    // are connected.
    EXPECT_TRUE(map.navigation.Surface().FindPath({0, 0, 0}, {12, 0, 1}, corners))
        << "joined to its neighbour";

    map.east.SetUnlocked(false);
    EXPECT_FALSE(map.Walkable(1, 0));
    EXPECT_EQ(map.field->WalkableTileCount(), 1u);
}

TEST(WalkableTileFieldTest, TheLoadedStateMakesTheSurfaceBeforeTheFirstFrame) {
    ScopedDataFolder data;
    {
        FieldScene first(data);
        first.scene.Start();
        // Swaps the states the tiles are built with, so neither result in the second game can come
        // from the start state.
        first.east.Unlock();
        first.west.SetUnlocked(false);
    }
    FieldScene second(data);
    second.scene.Start();
    EXPECT_TRUE(second.Walkable(1, 0));
    EXPECT_FALSE(second.Walkable(0, 0)) << "a tile open at the start but locked in the record";
    EXPECT_TRUE(second.field->IsWalkable(second.east));
}

TEST(WalkableTileFieldTest, TakesItsTilesOutOfTheSurfaceWhenItGoes) {
    ScopedDataFolder data;
    FieldScene map(data);
    map.scene.Start();
    // The world is stepped once before the surface is checked, to let the destruction take effect.
    map.scene.World().Destroy(map.field->GetObject());
    map.scene.Step();
    EXPECT_EQ(map.navigation.Surface().TileCount(), 0u);
}

}  // namespace
}  // namespace crownfield
