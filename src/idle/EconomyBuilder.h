#pragma once

#include "content/PrefabBuilder.h"

namespace IdleFramework {

// "economy": the game's economy (money, the level curve and reward, the speed upgrade) with its save
// manager, until the level describes the economy's tables itself. Other entries refer to it by its id.
// The idle manager's level and XP are saved under "economy:<id>"; a record of a version that saved them
// under the fixed DefaultEconomy::MANAGER_SAVE_ID is taken over. Money and the upgrade keep their
// fixed save ids until the level describes them.
//   id          in the space "economy"
//   moneyIcon   the icon of money in the interface (default "money")
class EconomyBuilder : public crownfield::PrefabBuilder {
public:
    static constexpr const char* kIdSpace = "economy";
    static constexpr const char* kSavePrefix = "economy";
    crownfield::BuildStep Read(crownfield::LevelNode& entry) const override;
};

}  // namespace IdleFramework
