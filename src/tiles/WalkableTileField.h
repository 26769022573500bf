#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/navigation/NavigationCrowdSettings.h"
#include "engine/navigation/NavigationSurfaceSettings.h"
#include "tiles/TileController.h"

namespace engine::navigation {
class NavigationSystem;
}

namespace crownfield {

// Makes the open land tiles of its scene the ground the characters walk on: every unlocked tile is one
// navigation tile of the walkable surface, and a locked one is none (the tiles' borders keep the hero
// off it). At creation it adds the tiles
// unlocked in the level's start state; before the first frame, once the record is loaded (the idle
// manager loads it before every other component starts), it brings the surface in line with the loaded
// state once; after that each unlock adds its tile and each lock removes it. Destroyed with the scene,
// it takes its tiles out of the surface again.
//
// The land tile centred at (x·size, z·size) is navigation tile (x, z), since the surface's grid starts
// half a land tile below the world origin (SurfaceSettings). The navigation system must be built with
// SurfaceSettings(landTileSize) for the two grids to agree.
class WalkableTileField : public engine::Component {
public:
    // The navigation surface settings for land tiles of `landTileSize`, with the clearance of the game's
    // characters.
    static engine::navigation::NavigationSurfaceSettings SurfaceSettings(
        float landTileSize = TileController::STANDARD_SIZE);
    // The crowd settings for those characters: room for their radius, and destinations snapped onto the
    // surface from as far as the surface settings' path queries reach.
    static engine::navigation::NavigationCrowdSettings CrowdSettings();

    // The distance between the centres of neighbouring land tiles.
    float landTileSize = TileController::STANDARD_SIZE;

    // Whether `tile` is part of the walkable surface now.
    bool IsWalkable(const TileController& tile) const;
    size_t WalkableTileCount() const { return placed_.size(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    using GridPlace = std::pair<int, int>;

    engine::navigation::NavigationSystem* Navigation() const;
    GridPlace GridPlaceOf(const TileController& tile) const;
    // Adds the unlocked tiles not yet on the surface, in one batch, and removes the locked ones on it.
    void SyncAll();
    void Sync(TileController& tile);

    std::vector<engine::Handle<TileController>> tiles_;
    std::map<const TileController*, GridPlace> placed_;
    bool started_ = false;
};

}  // namespace crownfield
