#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "tileFeature": map content that appears with its land: the entry's children are shown only while its
// tiles are open (see TileFeaturePrefab: `tile`, `tiles`, `hint`; at least one tile).
//   position, rotation, scale   see Placement
// Builds "Tile Feature" with a TileFeatureController; the children go under its "Content".
class TileFeatureBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
