#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "gameManager": the game scene's hub, with the camera impulse source its impact feedback shakes.
//   economy                the economy entry whose money the first launch grants
//   interface              the heads-up display entry (optional)
//   hero                   the hero entry (optional)
//   startingMoney          money granted on the first launch (default 100)
//   globalCostMultiplier, globalTilesMultiplier   factors of tile unlock costs (default 1)
class GameManagerBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
