#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "kingdomFlag": a kingdom's flag with its capture zone. While the hero stands in the zone the kingdom's
// soldiers charge and the hint circle grows from the flag, opening the kingdom's `unlockWithFlag` as it
// reaches them; after `duration` the flag is taken: its unlockable (saved as "flag:<id>") unlocks, which
// captures its kingdom, and the pole wears a crown.
//   id, position, rotation, scale   in the space "flag"; see Placement
//   style      the kingdom's style (space "style"), the cloth's colours until it is taken
//   height     of the pole (default 10)
//   duration   game seconds the hero stands at the flag to take it (default 1, not negative)
//   zone       optional {"position" (relative to the flag, default [0, 0, 0]), "radius" (3),
//              "timeout" (0.3)}
//   hintCircle   whether a hint circle shows how far the capture reaches (default true)
//   tile, tiles, hint   the land it stands on: the flag shows, and can be taken, only while that is open
//                       (see TileFeaturePrefab)
// The entry's children go under the flag's held look, which leaves play once the flag is taken, also
// after a restart: the capture zone is there, and the kingdom's camps go there too.
class KingdomFlagBuilder : public PrefabBuilder {
public:
    static constexpr const char* kIdSpace = "flag";
    static constexpr const char* kSavePrefix = "flag";
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
