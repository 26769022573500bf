#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "economy": the game's economy (money, the level curve and reward, the speed upgrade) with its save
// manager, until the level describes the economy's tables itself. Other entries refer to it by its id.
//   id          in the space "economy"
//   moneyIcon   the icon of money in the interface (default "money")
class EconomyBuilder : public PrefabBuilder {
public:
    static constexpr const char* kIdSpace = "economy";
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
