#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "construction": a construction site where the hero pays for a building (see BuildingArt for the
// buildings and their pieces), saved as "construction:<id>":
//   id             the site's id (space "construction")
//   position, rotation, scale   where the building stands (see Placement)
//   economy        the economy entry that holds the price's currencies (required)
//   building       "house", "bridge" or "wonder": its looks and its completion look (a house squashes
//                  and stretches, a bridge hops, a wonder bursts with effects)
//   price          [{"currency", "amount"}, ...]: at least one; "money" or a currency of the economy,
//                  each once, amounts not negative and above 0 in all
//   pieces         the building's pieces in the order they appear (at least one)
//   xp             experience for the completion (default 10, not negative)
//   zone           where the hero stands to pay, relative to the building (default [0, 0, -4]);
//                  radius (default 2)
//   site           where the construction site lies, relative to the building (default [0, 0, 0])
//   minSpend, maxSpend                       amount per step and currency (defaults 1, 100)
//   maxTimeout, minTimeout, timeoutSmoothing step timing (defaults 1, 0.1, 0.8)
//   dropSeconds    how long a dropping piece takes (default 1; 0 or less: at once)
//   ready          whether a new game starts with it finished (default false)
//   tile, tiles, hint   the land it stands on (see TileFeaturePrefab): shown only while that is open
//   opens          a bridge only: the id of the tile it opens once finished (a bridge tile over the
//                  water, locked until then); that tile's deck is the finished bridge and hops
//   span           a bridge only: its length along x (default 10)
// Builds "Construction <id>" (the saved entity) holding the building's object with its BuildableController:
// "Zone" (the BuildController, its ground, rim and floating price), "Build" (the site and "Pieces") and
// "Ready" (the finished building).
class ConstructionBuilder : public PrefabBuilder {
public:
    static constexpr const char* kIdSpace = "construction";
    static constexpr const char* kSavePrefix = "construction";

    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
