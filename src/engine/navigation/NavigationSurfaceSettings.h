#pragma once

#include "engine/math/Vector3.h"

namespace engine::navigation {

// How the walkable surface is built. The agent size here is the clearance baked into the surface:
// every agent walks on the same polygons, so use the size of the common agent.
struct NavigationSurfaceSettings {
    // Side of a land tile in world units: tile (x, z) covers
    // origin.x + x·size ≤ world x < origin.x + (x + 1)·size, likewise z.
    float tileSize = 10.0f;
    // World corner of tile (0, 0); only x and z count. Lets the grid line up with land tiles that are
    // centred on whole multiples of their size (origin = −size / 2 on both axes).
    Vector3 origin{};
    float cellSize = 0.2f;  // horizontal resolution of the build; tileSize should be a multiple of it
    float cellHeight = 0.1f;
    float agentRadius = 0.4f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;  // tiles whose heights differ by more are not joined
    // How far from the surface a point may lie for a path query to snap it onto the surface.
    float pathQueryDistance = 2.0f;
    int maxTiles = 1024;
    int maxPolygonsPerTile = 1024;
    int maxSearchNodes = 4096;
    int maxPathPolygons = 1024;
};

}  // namespace engine::navigation
