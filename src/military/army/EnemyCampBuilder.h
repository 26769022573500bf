#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "enemyCamp": a kingdom's soldiers in formation by their flag, in the kingdom's style. Each soldier
// killed pays the camp's rewards and XP; killed soldiers stay dead (each is saved as
// "soldier:<camp id>.<n>"). On land that must be opened first (`tile`, `tiles`) the camp shows, and
// fights, only once it is open.
//   id, position, rotation, scale   in the space "camp"; see Placement
//   economy        the economy entry the rewards are paid from
//   style          the kingdom's style (space "style")
//   tile, tiles, hint   the land it stands on (see TileFeaturePrefab)
//   soldiers       how many (default 6, at least 1)
//   health         each soldier's (default 3, at least 1)
//   damage         per blow (default 1, not below 0)
//   distance       between neighbouring soldiers (default 2.5, above 0)
//   sensorRadius   how near a character comes before a soldier sees it (default 5, above 0)
//   rewards        amounts paid for each soldier killed ({"currency", "amount"}; default none)
//   rewardXp       XP for each soldier killed (default 10, not below 0)
//   flag           whether the camp's own flag stands behind the formation, north of it (default true;
//                  a kingdom's camp goes without, by its kingdom's flag)
class EnemyCampBuilder : public PrefabBuilder {
public:
    static constexpr const char* kIdSpace = "camp";
    static constexpr const char* kSoldierSavePrefix = "soldier";
    // A camp's root object is named this followed by its id ("Enemy Camp red").
    static constexpr const char* kObjectPrefix = "Enemy Camp ";
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
