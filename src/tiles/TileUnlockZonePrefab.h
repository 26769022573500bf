#pragma once

#include <optional>
#include <string>

#include "content/LevelBuildContext.h"
#include "content/LevelNode.h"
#include "content/LevelReference.h"
#include "tiles/Direction.h"

namespace engine {
class SceneObject;
}

namespace crownfield {

class TileController;
class TileUnlockInteractionTrigger;

// The unlock zone of a land tile, as the tile's "unlock" object describes it:
//   economy        the economy entry that holds the currencies (required)
//   price          what the tile costs (required, not negative), before the global multipliers
//   currency       the price's currency id (default "money")
//   tileCurrency   the id of the tile count currency (default "tiles")
//   tilesRequired  tiles that must be unlocked before the zone takes payment (default 0, not negative)
//   side           the side of the tile it sits on (required): the side facing open land, which must
//                  have a neighbour
//   xp             experience for the unlock (default 10)
//   radius         of the zone (default 3)
//   minSpend, maxSpend                       amount per step (defaults 1, 100)
//   maxTimeout, minTimeout, timeoutSmoothing step timing (defaults 1, 0.1, 0.8)
// The zone sits on the tile's edge on that side, half over the neighbour, so the hero, held back by the
// neighbour's border, still stands in it. Its ground disc, rim and floating price are shown only while
// it is offered.
struct TileUnlockZonePrefab {
    LevelReference economy;
    float price = 0.0f;
    std::string currency = "money";
    std::string tileCurrency = "tiles";
    float tilesRequired = 0.0f;
    Direction side = Direction::N;
    float xp = 10.0f;
    float radius = 3.0f;
    float minSpend = 1.0f;
    float maxSpend = 100.0f;
    float maxTimeout = 1.0f;
    float minTimeout = 0.1f;
    float timeoutSmoothing = 0.8f;

    // The zone of `entry`'s "unlock" object, if it has one. `hasNeighbour` tells whether the tile has a
    // neighbour on a side (the zone's side must have one).
    template <class HasNeighbour>
    static std::optional<TileUnlockZonePrefab> ReadOptional(LevelNode& entry, HasNeighbour hasNeighbour) {
        std::optional<LevelNode> unlock = entry.OptionalObject("unlock");
        if (!unlock)
            return std::nullopt;
        TileUnlockZonePrefab zone = Read(*unlock);
        if (unlock->Has("side") && !hasNeighbour(zone.side))
            unlock->Error("side",
                          "no neighbour on the '" + std::string(NameOf(zone.side)) + "' side to face");
        return zone;
    }
    static TileUnlockZonePrefab Read(LevelNode& unlock);

    // Builds the zone under `tile`'s object (`size` across) and links it to the economy's currencies
    // once the level is built; `content` is the tile's unlocked content.
    TileUnlockInteractionTrigger& Build(TileController& tile, float size, engine::SceneObject& content,
                                        LevelBuildContext& context) const;
};

}  // namespace crownfield
