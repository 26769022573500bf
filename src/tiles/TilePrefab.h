#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/LevelBuildContext.h"
#include "content/LevelNode.h"
#include "content/SavedEntityId.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "tiles/Direction.h"
#include "tiles/TileUnlockZonePrefab.h"

namespace engine {
class SceneObject;
}

namespace crownfield {

class TileController;

// What every kind of land tile reads and builds (a land tile, a bridge):
//   id          the tile's id (space "tile"; saved as "tile:<id>")
//   position    centre of the top face
//   size        edge length (default 10)
//   height      thickness of the tile, hanging below its top face (default 3)
//   unlocked    whether a new game starts with the tile open (default false)
//   neighbours  optional {"north", "east", "south", "west"}: ids of the adjoining tiles
//   border      whether the tile walls its sides towards missing or locked land (default true)
//   unlock      optional: the tile's unlock zone (see TileUnlockZonePrefab)
// The tile's object "Tile <id>" holds the TileController and a probe volume on the "Tile" layer. Its
// locked look is a dim slab ("Locked", in `lockedColor`); its unlocked look ("Content") holds what the
// kind adds, the border and the entry's children, and rises out of the ground when the tile unlocks.
struct TilePrefab {
    static constexpr const char* kIdSpace = "tile";
    static constexpr const char* kSavePrefix = "tile";
    // The blockers of the border: thickness, height, centred on the tile's edge.
    static constexpr float BORDER_THICKNESS = 1.0f;
    static constexpr float BORDER_HEIGHT = 10.0f;

    struct NeighbourLink {
        Direction side;
        LevelReference reference;
    };

    struct Built {
        TileController& tile;
        engine::SceneObject& content;
    };

    SavedLevelId id;
    engine::Vector3 position;
    float size = 10.0f;
    float height = 3.0f;
    bool unlocked = false;
    bool border = true;
    std::vector<NeighbourLink> neighbours;
    std::optional<TileUnlockZonePrefab> unlock;
    engine::Color lockedColor;

    // `baseColor` is the tile's own colour, which the locked slab shows dimmed.
    static TilePrefab Read(LevelNode& entry, engine::Color baseColor);
    bool HasNeighbour(Direction side) const;

    // Creates the tile with its looks, border and zone; the kind fills the content, then puts the looks in
    // the start state (the tile's UpdateState(true)), so the scene looks right before any load.
    Built Build(LevelBuildContext& context) const;
};

}  // namespace crownfield
