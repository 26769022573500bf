/*
 * Handles a level's economy entry in two phases. Reading checks the ids and icon names and gathers
 * the values into plain copies; the step it returns builds the economy from those copies and
 * registers its root object under the entry's id. Afterwards the static lookups start from that
 * root, go to its idle manager and from there to a currency.
 */
#include "idle/EconomyBuilder.h"

#include <cctype>
#include <string>
#include <vector>

#include "idle/CurrencyIcons.h"
#include "idle/DefaultEconomy.h"
#include "idle/IdleManager.h"

namespace IdleFramework {

namespace {

std::string Capitalised(std::string text) {
    // The cast to unsigned char matters because toupper is undefined for negative values, which
    // bytes above 127 can be where char is signed. "wood" becomes "Wood"; an empty id stays empty.
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// Reads an icon name that defaults to `fallback`; a name that is no currency icon is an error. An empty
// fallback stands for a field that is already reported (a missing id), so it is not reported again.
std::string ReadIcon(crownfield::LevelNode& entry, std::string_view field, const std::string& fallback,
                     std::string_view fallbackIs) {
    const bool given = entry.Has(field);
    std::string icon = entry.OptionalString(field, fallback);
    // A name written in the entry is checked even when it is empty. With no icon given, a currency
    // "gem" is checked as icon "gem", and the message then explains where that name came from.
    if (!IsCurrencyIcon(icon) && (given || !fallback.empty())) {
        entry.Error(field, "unknown currency icon '" + icon + "'" +
                               (given ? "" : " (none given: " + std::string(fallbackIs) + " stands for it)") +
                               "; known: " + CurrencyIconNames());
    }
    return icon;
}

CurrencySettings ReadCurrency(crownfield::LevelNode& entry) {
    const crownfield::SavedLevelId id =
        entry.RequireSavedId(EconomyBuilder::kCurrencyIdSpace, DefaultEconomy::CURRENCY_SAVE_PREFIX);
    if (id.level.id == DefaultEconomy::MONEY_ID)
        entry.Error("id",
                    "'money' is the main currency of every economy and is not listed (its icon is the "
                    "economy's 'moneyIcon')");
    CurrencySettings currency;
    currency.id = id.level.id;
    currency.title = entry.OptionalString("title", Capitalised(id.level.id));
    currency.icon = ReadIcon(entry, "icon", id.level.id, "the id");
    currency.shownInBar = entry.OptionalBool("bar", true);
    currency.saveId = id.saved;
    return currency;
}

}  // namespace

crownfield::BuildStep EconomyBuilder::Read(crownfield::LevelNode& entry) const {
    const crownfield::SavedLevelId id = entry.RequireSavedId(kIdSpace, kSavePrefix);
    const std::string moneyIcon = ReadIcon(entry, "moneyIcon", DefaultEconomy::MONEY_ID, "money");
    std::vector<CurrencySettings> currencies;
    for (crownfield::LevelNode& currency : entry.OptionalObjectArray("currencies"))
        currencies.push_back(ReadCurrency(currency));
    // The step captures its values by copy and holds no reference to the entry, so it can run
    // after Read has returned.
    return [id, moneyIcon, currencies](crownfield::LevelBuildContext& context) -> engine::SceneObject* {
        DefaultEconomySettings settings;
        settings.managerSaveId = id.saved;
        settings.managerFormerSaveIds = {DefaultEconomy::MANAGER_SAVE_ID};
        settings.currencies = currencies;
        DefaultEconomy economy = BuildDefaultEconomy(context.GetWorld(), settings);
        // DefaultEconomySettings has no field for money's icon, so it is set on the data asset
        // once the economy is built.
        economy.moneyData->SetIcon(moneyIcon);
        context.Register(id.level, *economy.root);
        return economy.root;
    };
}

IdleManager* EconomyBuilder::ManagerOf(const engine::SceneObject& economyRoot) {
    return economyRoot.GetComponentInChildren<IdleManager>(true);
}

CurrencyController* EconomyBuilder::FindCurrency(const engine::SceneObject& economyRoot,
                                                 std::string_view id) {
    const IdleManager* manager = ManagerOf(economyRoot);
    return manager != nullptr ? manager->GetCurrency(id) : nullptr;
}

}  // namespace IdleFramework
