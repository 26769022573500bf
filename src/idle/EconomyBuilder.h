#pragma once

#include <string_view>

#include "content/PrefabBuilder.h"
#include "engine/core/SceneObject.h"

namespace IdleFramework {
class CurrencyController;
class IdleManager;
}  // namespace IdleFramework

namespace IdleFramework {

// "economy": the game's economy (money, the currencies the level declares, the level curve and reward,
// the speed upgrade) with its save manager. Other entries refer to it by its id and find its currencies
// through its idle manager (IdleManager::GetCurrency("wood")).
//
// Saved ids: the idle manager's level and XP are saved under "economy:<id>"; a record of a version that
// saved them under the fixed DefaultEconomy::MANAGER_SAVE_ID is taken over. Money and the upgrade keep
// their fixed save ids. Each declared currency is saved under "currency:<its id>".
//   id          in the space "economy"
//   moneyIcon   the icon of money in the interface (default "money")
//   currencies  the currencies after money, in the idle manager's order; each
//                 {"id": "wood", "title": "Wood", "icon": "wood", "bar": true}
//               id     in the space "currency", not empty and not "money": money is the main currency
//                      of every economy and is never listed (its icon is `moneyIcon`)
//               title  the name in the summary (default: the id with a capital first letter)
//               icon   a currency icon (CurrencyIcons; default: the id)
//               bar    whether the heads-up bar shows it (default true)
// Every icon, `moneyIcon` too, must be one of the currency icons' names.
class EconomyBuilder : public crownfield::PrefabBuilder {
public:
    static constexpr const char* kIdSpace = "economy";
    static constexpr const char* kSavePrefix = "economy";
    static constexpr const char* kCurrencyIdSpace = "currency";
    crownfield::BuildStep Read(crownfield::LevelNode& entry) const override;

    // For the entries that link to an economy (LevelBuildContext::Link hands them its root object): its
    // idle manager, and one of its currencies by id ("money" included); nullptr when there is none.
    static IdleManager* ManagerOf(const engine::SceneObject& economyRoot);
    static CurrencyController* FindCurrency(const engine::SceneObject& economyRoot, std::string_view id);
};

}  // namespace IdleFramework
