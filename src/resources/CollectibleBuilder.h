#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "collectible": a coin lying on the ground, tagged "Ore", that flies into the hero when the hero's
// collector touches it and is credited to its currency. Like every collectible it cannot be picked up
// during its first second.
//   position, rotation, scale   see Placement
//   economy     the economy entry that holds its currency
//   currency    the currency's id (default "money")
//   amount      what it is worth (default 10, above 0)
//   color       of the coin (default gold)
class CollectibleBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
