#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "storage": a shed in its kingdom's colours that gathers one resource, with the zone in front of it
// where the hero takes what it holds, a sign over it with the resource's icon and the stock ("12/50"),
// the point its workers unload at and the point they come out at. Its workers harvest the nodes it
// lists. Saved as "storage:<id>": the stock ("storage_amount") and the levels of its three upgrades
// ("workers_level", "worker_speed_level", "capacity_level"). Positions inside it are relative to it.
//   id, position, rotation, scale   in the space "storage"; see Placement
//   economy     the economy entry of its currency
//   currency    the id of the currency it gathers (space "currency")
//   amount      the stock a new game starts with (default 0, not negative)
//   style       the style of its kingdom (space "style"): the shed and the workers
//   resources   ids of the resource nodes its workers harvest (space "resource", see miningZone)
//   workers     the worker quantity upgrade (LevelUpgrade; default base 1, increase 1 by "value",
//               level 0): its value's whole part is the number of workers, shown from level 1
//   speed       the worker speed upgrade (default base 1, increase 1.1 by "percent")
//   capacity    the capacity upgrade (optional: none, unlimited; default base 50, increase 1.25 by
//               "percent"): its value, rounded, is the capacity
//   worker      {maxAmount (5, above 0: the load that sends a worker home), damage (1, hits per swing),
//               walkSpeed (3.5)}
//   zone        {position ([0, 0, 3]), radius (2.5), timeout (0.3)}
//   store       where workers unload and carts call (default [0, 0, 2])
//   spawn       where workers come out (default [0, 0, 2])
//   tile, tiles, hint    the land it stands on (see TileFeaturePrefab)
//   kingdom     the kingdom it belongs to (space "kingdom"; none: the player's land): the shed and every
//               worker it makes are repainted when the kingdom is captured
class StorageBuilder : public PrefabBuilder {
public:
    static constexpr const char* kIdSpace = "storage";
    static constexpr const char* kSavePrefix = "storage";
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
