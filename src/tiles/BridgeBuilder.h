#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "bridge": a land tile over water whose unlocked look is a wooden deck with rails along two sides (the
// settings every tile has: see TilePrefab), and whose unlocked flag a BridgeController also keeps in a
// record of its own, "bridge:<id>".
//   color    the deck's colour (default weathered wood)
//   across   the side the rails run along: "eastWest" (default, rails on the north and south edges)
//            or "northSouth"
class BridgeBuilder : public PrefabBuilder {
public:
    static constexpr const char* kSavePrefix = "bridge";

    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
