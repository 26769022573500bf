#pragma once

#include <vector>

#include "engine/navigation/NavigationSurfaceSettings.h"
#include "engine/navigation/NavigationTile.h"
#include "engine/navigation/TileMeshData.h"

namespace engine::navigation {

// A land tile at its grid position, as input to a build.
struct PlacedTile {
    int tileX = 0;
    int tileZ = 0;
    const NavigationTile* tile = nullptr;
};

// Builds the walkable polygons of one land tile with Recast. The neighbouring land tiles are rasterised
// into the build's border as well: where a neighbour exists the surface runs up to the shared edge
// (so the two tiles join), where none exists the edge is eroded by the agent radius.
class TileMeshBuilder {
public:
    explicit TileMeshBuilder(const NavigationSurfaceSettings& settings);

    // `tiles` holds the tile being built and any of its eight neighbours. Empty data when the tile has
    // no walkable area left or the build failed (logged).
    TileMeshData Build(int tileX, int tileZ, const std::vector<PlacedTile>& tiles) const;

private:
    NavigationSurfaceSettings settings_;
    int cellsPerTile_;
    float cellSize_;
};

}  // namespace engine::navigation
