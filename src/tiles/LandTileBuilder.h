#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "landTile": a square of land.
//   id          the tile's id (space "tile")
//   position    centre of the top face
//   color       the ground's colour
//   size        edge length (default 10)
//   height      thickness of the ground block, hanging below the top face (default 3)
//   neighbours  optional {"north", "east", "south", "west"}: ids of the adjoining tiles
// Builds "Tile <id>" with a LandTile and a "Ground" box.
class LandTileBuilder : public PrefabBuilder {
public:
    static constexpr const char* kIdSpace = "tile";

    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
