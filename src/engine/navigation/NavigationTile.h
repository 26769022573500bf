#pragma once

#include <vector>

#include "engine/navigation/BlockedArea.h"

namespace engine::navigation {

// What one land tile contributes to the walkable surface: a flat square at `height`, less its blocked
// areas.
struct NavigationTile {
    float height = 0.0f;
    std::vector<BlockedArea> blockedAreas;
};

// A land tile at its grid position, for adding many at once.
struct NavigationTilePlacement {
    int tileX = 0;
    int tileZ = 0;
    NavigationTile tile;
};

}  // namespace engine::navigation
