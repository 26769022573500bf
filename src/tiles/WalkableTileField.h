#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/navigation/NavigationCrowdSettings.h"
#include "engine/navigation/NavigationSurfaceSettings.h"
#include "tiles/LandTile.h"

namespace crownfield {

// Makes the level's land tiles the ground the characters stand on: every tile joins the walkable surface
// of the navigation system, and each tile side without a neighbour gets a blocker, so nothing walks off
// the field. Done once at creation, for the tiles of the scene; destroyed with the scene, it takes its
// tiles out of the surface again.
//
// Each land tile is one navigation tile: the land tile centred at (x·size, z·size) is navigation tile
// (x, z), since the surface's grid starts half a land tile below the world origin (SurfaceSettings).
// The navigation system must be built with SurfaceSettings(landTileSize) for the two grids to agree.
class WalkableTileField : public engine::Component {
public:
    // Thickness and height of the blockers along the open edges.
    static constexpr float EDGE_THICKNESS = 1.0f;
    static constexpr float EDGE_HEIGHT = 10.0f;

    // The navigation surface settings for land tiles of `landTileSize`, with the clearance of the game's
    // characters.
    static engine::navigation::NavigationSurfaceSettings SurfaceSettings(
        float landTileSize = LandTile::STANDARD_SIZE);
    // The crowd settings for those characters: room for their radius, and destinations snapped onto the
    // surface from as far as the surface settings' path queries reach.
    static engine::navigation::NavigationCrowdSettings CrowdSettings();

    // The distance between the centres of neighbouring land tiles.
    float landTileSize = LandTile::STANDARD_SIZE;

    size_t EdgeCount() const { return edgeCount_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AddToSurface(const std::vector<LandTile*>& tiles);
    void WallOpenEdges(const std::vector<LandTile*>& tiles);

    std::vector<std::pair<int, int>> navigationTiles_;
    size_t edgeCount_ = 0;
};

}  // namespace crownfield
