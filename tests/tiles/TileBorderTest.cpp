/*
 * Checks how the walls around a tile follow the state of the tiles beside it, both through
 * neighbour links and through a physics probe. The fixture puts an open tile at the origin, links
 * a locked one to each of its sides and gives the middle tile one wall per side. A wall blocks
 * while its object is active. The link tests change a tile or a link, step a frame and read the
 * walls, while the probe test calls ToggleCollider directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BlockerVolume.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/runtime/Engine.h"
#include "support/FrameStepping.h"
#include "tiles/TileCollisionController.h"
#include "tiles/TileController.h"

namespace crownfield {
namespace {

// A tile in the middle with a neighbour on every side, each bordered by blockers on all sides.
class TileBorderTest : public ::testing::Test {
protected:
    TileBorderTest() {
        middle = &Tile("middle", {0, 0, 0}, true);
        for (Direction side : kDirections) {
            // Each box is 10 units wide and the centres lie 10 apart, so a neighbour touches the
            // middle tile edge to edge.
            TileController& neighbour = Tile(std::string(NameOf(side)), UnitVector(side) * 10.0f, false);
            middle->SetNeighbor(side, &neighbour);
            neighbours[IndexOf(side)] = &neighbour;
        }
        border = &Border(*middle);
    }

    TileController& Tile(const std::string& id, engine::Vector3 position, bool unlocked) {
        engine::SceneObject& object = world().CreateObject("Tile " + id);
        object.GetTransform().SetPosition(position);
        // A negative number means there is no such layer, and the object then keeps the one it was
        // created with.
        if (const int layer = engine::Layers::NameToLayer("Tile"); layer >= 0)
            object.SetLayer(layer);
        object.AddComponent<engine::physics::BoxVolume>().SetSize({10, 1, 10});
        auto& tile = object.AddComponent<TileController>();
        tile.SetStartState(unlocked);
        return tile;
    }
    TileCollisionController& Border(TileController& tile) {
        engine::SceneObject& object = world().CreateObject("Border", &tile.GetObject());
        auto& controller = object.AddComponent<TileCollisionController>();
        controller.SetTile(&tile);
        for (Direction side : kDirections) {
            engine::SceneObject& wall = world().CreateObject("Wall " + std::string(NameOf(side)), &object);
            controller.SetCollider(side, &wall.AddComponent<engine::physics::BlockerVolume>());
        }
        return controller;
    }
    // Reads the wall's own flag, not the one inherited from its parents, so the answer still means
    // something while the tile is inactive.
    bool Blocked(Direction side) const { return border->Collider(side)->GetObject().IsActiveSelf(); }
    engine::World& world() { return engine.GetWorld(); }
    void Frame() { support::StepFrames(engine, 1); }

    engine::Engine engine;
    // Must stay below `engine`, which its initializer uses. Physics is thus installed before the
    // constructor body adds the first collider.
    engine::physics::PhysicsWorld& physics = engine::physics::InstallPhysics(engine);
    TileController* middle = nullptr;
    std::array<TileController*, 4> neighbours{};
    TileCollisionController* border = nullptr;
};

TEST_F(TileBorderTest, ANeighboursUnlockOpensThatSideInTheNextFrame) {
    Frame();
    for (Direction side : kDirections)
        EXPECT_TRUE(Blocked(side)) << NameOf(side);

    neighbours[IndexOf(Direction::E)]->Unlock();
    EXPECT_TRUE(Blocked(Direction::E)) << "not in the frame of the unlock";
    Frame();
    EXPECT_FALSE(Blocked(Direction::E));
    for (Direction side : {Direction::N, Direction::S, Direction::W})
        EXPECT_TRUE(Blocked(side)) << NameOf(side);

    neighbours[IndexOf(Direction::E)]->SetUnlocked(false);
    Frame();
    EXPECT_TRUE(Blocked(Direction::E)) << "locked again";
}

TEST_F(TileBorderTest, ASideWithoutAWallIsSkippedAndOneWithoutANeighbourStaysBlocked) {
    for (TileController* neighbour : neighbours)
        neighbour->Unlock();
    // North is not checked afterwards, because Blocked() would dereference the missing wall; the
    // frame merely has to get past it.
    border->SetCollider(Direction::N, nullptr);
    // The west tile still stands there, unlocked. Its wall staying up shows that the frame update
    // goes by the links and not by position.
    middle->SetNeighbor(Direction::W, nullptr);
    Frame();
    EXPECT_FALSE(Blocked(Direction::E));
    EXPECT_FALSE(Blocked(Direction::S));
    EXPECT_TRUE(Blocked(Direction::W)) << "no tile there";
}

TEST_F(TileBorderTest, TheBorderOfAnInactiveTileChangesNothing) {
    Frame();
    middle->GetObject().SetActive(false);
    neighbours[IndexOf(Direction::E)]->Unlock();
    // Called by hand, so the result does not hang on whether an inactive object gets a frame
    // update.
    border->UpdateColliders();
    EXPECT_TRUE(Blocked(Direction::E));
}

TEST_F(TileBorderTest, TheProbeFindsTheTileBesideTheBorderOnTheTileLayer) {
    Frame();
    engine::physics::Collider* wall = border->Collider(Direction::E);
    neighbours[IndexOf(Direction::E)]->Unlock();
    EXPECT_EQ(border->ToggleCollider(wall, border->LayerMask(), Direction::E),
              neighbours[IndexOf(Direction::E)]);
    EXPECT_FALSE(wall->GetObject().IsActiveSelf()) << "an unlocked tile there";

    // The same wall is passed with another direction: the direction argument decides where the
    // probe looks, not the side the wall was set for. The locked tile found there switches the
    // wall back on.
    EXPECT_EQ(border->ToggleCollider(wall, border->LayerMask(), Direction::S),
              neighbours[IndexOf(Direction::S)]);
    EXPECT_TRUE(wall->GetObject().IsActiveSelf()) << "a locked tile there";

    // The border moves along as a child of the middle tile, while the neighbours stay behind. The
    // sync hands the new positions to physics before the next probe.
    middle->GetObject().GetTransform().SetPosition({100, 0, 0});
    physics.SyncTransforms();
    EXPECT_EQ(border->ToggleCollider(wall, border->LayerMask(), Direction::E), nullptr);
    EXPECT_TRUE(wall->GetObject().IsActiveSelf()) << "no tile there";
    EXPECT_EQ(border->ToggleCollider(nullptr, border->LayerMask(), Direction::E), nullptr);
}

}  // namespace
}  // namespace crownfield
