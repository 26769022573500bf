#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "kingdom": a region held by an enemy until the player takes its flag. Its captured mark is saved as
// "kingdom:<id>"; capturing it adds one to the captured-kingdoms currency, turns its land to its captured
// paths, and repaints everything it lists in the main style, in rings from the flag.
//   id               in the space "kingdom"; the name analytics reports its capture by
//   economy          the economy entry whose captured-kingdoms currency counts it
//   currency         that currency (default "kingdoms")
//   style            the kingdom's style (space "style"): its land's grass until it is captured
//   flag             its kingdomFlag; the flag's cloth is repainted
//   camps            ids of its enemyCamps: their soldiers defend the flag, their colours are repainted
//   land             ids of its land tiles: they are drawn in the kingdom's grass and follow its capture
//   banners          ids of its banners, repainted
//   unlockWithFlag   ids of tiles the capture opens as its hint circle reaches them
//   camera           optional: the shot the camera takes during the repaint (see CameraShotPrefab)
class KingdomBuilder : public PrefabBuilder {
public:
    static constexpr const char* kIdSpace = "kingdom";
    static constexpr const char* kSavePrefix = "kingdom";
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
