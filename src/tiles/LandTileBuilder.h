#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "landTile": a square of land.
//   id          the tile's id (space "tile"; saved as "tile:<id>")
//   position    centre of the top face
//   color       the ground's colour
//   size        edge length (default 10)
//   height      thickness of the ground block, hanging below the top face (default 3)
//   unlocked    whether a new game starts with the tile open (default false)
//   neighbours  optional {"north", "east", "south", "west"}: ids of the adjoining tiles
// Builds "Tile <id>" with a TileController; its content ("Content": the "Ground" box and the entry's
// children) is the tile's unlocked look.
class LandTileBuilder : public PrefabBuilder {
public:
    static constexpr const char* kIdSpace = "tile";
    static constexpr const char* kSavePrefix = "tile";

    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
