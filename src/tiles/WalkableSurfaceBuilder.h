#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "walkableSurface": the level's unlocked land tiles become the walkable surface of the navigation
// system, tile by tile as they unlock (see WalkableTileField).
//   tileSpacing   distance between the centres of neighbouring tiles (default 10)
class WalkableSurfaceBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
