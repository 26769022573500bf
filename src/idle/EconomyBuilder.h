#pragma once

#include "content/PrefabBuilder.h"

namespace IdleFramework {

// "economy": the game's economy (money, the level curve and reward, the speed upgrade) with its save
// manager, until the level describes the economy's tables itself. Other entries refer to it by its id.
//   id          in the space "economy"
//   moneyIcon   the icon of money in the interface (default "money")
class EconomyBuilder : public crownfield::PrefabBuilder {
public:
    static constexpr const char* kIdSpace = "economy";
    crownfield::BuildStep Read(crownfield::LevelNode& entry) const override;
};

}  // namespace IdleFramework
