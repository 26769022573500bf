#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "miningZone": a patch of ground where the hero harvests resource nodes by hand, with the nodes standing
// in it. On land (a `tile` or `tiles`) the zone and its nodes are one tile feature: shown while its land
// is open, with, when asked, a hint sign carrying the icon of its first node's currency in their place
// until then. While the hero stands in it, each swing of the hero's pick hits every node of the zone.
//   id             optional, in the space "miningZone": what other entries (a tutorial's task) call it
//   position, rotation, scale   see Placement
//   economy        the economy entry that holds the nodes' currencies
//   tile, tiles, hint           see TileFeaturePrefab; no tile: always shown
//   radius         of the zone (default 4, above 0)
//   timeout        seconds the hero stands in it before it starts (default 0.3, not below 0)
//   damage         hits per blow (default 1, at least 1)
//   miningProwess  the factor on the pieces per hit (default 1, above 0); it stands for the hero's
//                  mining upgrade until there is one
//   nodes          the nodes (at least one), each placed relative to the zone:
//     id                    optional, in the space "resource": how storages name the nodes their
//                           workers harvest
//     type                  "tree", "woodPile", "cropField" or "ironMine"
//     position, rotation, scale
//     resourceType          the model variant (default the type's first: tree "pine" or "oak",
//                           woodPile "logs", cropField "wheat" or "cabbage", ironMine "ore")
//     currency              the id of the currency its pieces carry (space "currency")
//     hits                  a fresh node's hits (default 3, at least 1)
//     collectiblesPerHit    pieces per hit (default 1, not below 0)
//     amountPerCollectible  what each piece is worth (default 1, above 0)
//     xpPerHit              XP per blow (default 10, not below 0)
//     respawnTime           seconds until a depleted node grows back (default 10, not below 0)
// Children of the entry go into the zone and show and hide with it.
class MiningZoneBuilder : public PrefabBuilder {
public:
    static constexpr const char* kIdSpace = "miningZone";
    static constexpr const char* kResourceIdSpace = "resource";

    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
