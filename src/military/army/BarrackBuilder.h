#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "barrack": a hall in the player's style with its recruiting zone in front, a sign over the zone with
// the price row and the soldier count, the formation its soldiers wait in and the point they come out
// at. While the hero stands in the zone and can pay, a soldier is recruited every `recruitTime` seconds
// of game time. The barrack saves nothing: its soldiers are the soldier currency, made again after a
// load. Positions inside it are relative to the barrack.
//   id, position, rotation, scale   in the space "barrack"; see Placement
//   economy              the economy entry of its currencies
//   style                the style of the hall and the soldiers (the player's)
//   soldierCurrency      the currency that counts the soldiers (default "soldiers")
//   kingdomCurrency      the count of captured kingdoms (default "kingdoms")
//   cost                 the price of one soldier, amounts {"currency", "amount"} (at least one)
//   amount               the soldiers one recruitment shows as its result (default 1, above 0)
//   recruitTime          seconds per recruitment (default 1, above 0)
//   maxSoldiers          soldiers allowed without a captured kingdom (default 5)
//   maxSoldiersIncreasePerKingdom   more for each captured kingdom (default 2)
//   zone                 {position, radius (2.5), timeout (0.3, seconds before it starts)}
//   formation            {position, distance (2.5), rewards (none), rewardXp (0)}
//   spawn                where new soldiers come out (default the barrack's origin)
//   soldier              {health (3), damage (1), sensorRadius (4.5)}
//   tile, tiles, hint    the land it stands on (see TileFeaturePrefab)
class BarrackBuilder : public PrefabBuilder {
public:
    static constexpr const char* kIdSpace = "barrack";
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
