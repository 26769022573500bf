#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "gameManager": the game scene's hub, with the camera impulse source its impact feedback shakes.
//   economy                the economy entry whose money the first launch grants
//   interface              the heads-up display entry (optional)
//   hero                   the hero entry (optional)
//   startingMoney          money granted on the first launch (default 100)
//   globalCostMultiplier, globalTilesMultiplier   factors of tile unlock costs (default 1)
//   deliveryPoint          where carts deliver the stock of a captured kingdom's storages (optional;
//                          none: the origin)
class GameManagerBuilder : public PrefabBuilder {
public:
    // The id space of the hero entry, which the game manager and the camera refer to; the hero's
    // builder sits in the player's folder, above this one, and registers its id here.
    static constexpr const char* kHeroIdSpace = "hero";

    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
