#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "walkableSurface": the level's land tiles become the walkable surface of the navigation system, and
// blockers wall the tile field's open edges (see WalkableTileField).
//   tileSpacing   distance between the centres of neighbouring tiles (default 10)
class WalkableSurfaceBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
