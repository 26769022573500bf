#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "resourceRoute": a captured kingdom's cart and its round: from the cart's place it calls at the
// listed storages in order, then drives to the game manager's delivery point, where everything they hold
// is credited to the player; then again. Until the kingdom is captured (its style's mark on the route,
// saved as "route:<id>") the cart stands still.
//   id, position, rotation, scale   in the space "route"; where the cart stands at the start
//   style       the kingdom's style (space "style"): the cart's bed and its driver
//   storages    ids of the storages it calls at, in order (space "storage", at least one)
//   speed       the cart's speed in units per second (default 5)
//   tile, tiles, hint    the land it stands on (see TileFeaturePrefab)
//   kingdom     the kingdom whose capture sets the cart going (space "kingdom"): the route's style joins
//               its repaint, and its captured mark is what the route reads
class ResourceRouteBuilder : public PrefabBuilder {
public:
    static constexpr const char* kIdSpace = "route";
    static constexpr const char* kSavePrefix = "route";
    BuildStep Read(LevelNode& entry) const override;
};

// "house": a cottage in its kingdom's colours that counts into a currency while it stands (its
// kingdom's houses, say); the count is the number of houses standing, whatever the restarts. Its
// style's captured mark is saved as "house:<id>".
//   id, position, rotation, scale   in the space "house"
//   economy     the economy entry of the currency
//   currency    the currency that counts houses (default "houses")
//   style       the kingdom's style (space "style")
//   tile, tiles, hint    the land it stands on (see TileFeaturePrefab)
//   kingdom     the kingdom it belongs to (space "kingdom"): repainted when it is captured
class HouseBuilder : public PrefabBuilder {
public:
    static constexpr const char* kIdSpace = "house";
    static constexpr const char* kSavePrefix = "house";
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
