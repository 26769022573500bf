/*
 * Turns the currency amounts of level entries into amounts of live currencies, in two stages. Read
 * and ReadList check the entries and keep only ids and numbers; Resolve later looks each id up in
 * an IdleManager. Resolve can return fewer amounts than it was given, so positions in the two
 * lists need not match.
 */
#include "military/army/LevelAmounts.h"

#include "content/Placement.h"
#include "engine/platform/Log.h"
#include "idle/DefaultEconomy.h"
#include "idle/EconomyBuilder.h"

namespace crownfield {

LevelAmount LevelAmount::Read(LevelNode& entry) {
    LevelAmount amount;
    amount.currency = entry.RequireString("currency");
    // Money is every economy's main currency and declared by none; the others must be declared.
    if (!amount.currency.empty() && amount.currency != IdleFramework::DefaultEconomy::MONEY_ID)
        entry.RequireReference("currency", IdleFramework::EconomyBuilder::kCurrencyIdSpace);
    amount.amount = entry.RequireFloat("amount");
    // The range is checked only for an amount that is present. Written as "not greater than", the
    // test also catches NaN, which a comparison with <= 0 would let through.
    if (entry.Has("amount") && !(amount.amount > 0.0f))
        entry.Error("amount", "must be greater than 0");
    return amount;
}

std::vector<LevelAmount> LevelAmount::ReadList(LevelNode& entry, std::string_view field, bool required) {
    std::vector<LevelAmount> amounts;
    std::vector<LevelNode> nodes =
        required ? entry.RequireObjectArray(field) : entry.OptionalObjectArray(field);
    // Order and duplicates are kept: two entries of one currency stay two amounts.
    for (LevelNode& node : nodes)
        amounts.push_back(Read(node));
    return amounts;
}

std::vector<IdleFramework::Amount> LevelAmount::Resolve(const std::vector<LevelAmount>& amounts,
                                                        const IdleFramework::IdleManager& idle,
                                                        std::string_view owner) {
    std::vector<IdleFramework::Amount> resolved;
    for (const LevelAmount& amount : amounts) {
        IdleFramework::CurrencyController* currency = idle.GetCurrency(amount.currency);
        if (currency == nullptr) {
            // Appended piece by piece: g++ 12 warns wrongly about a chain of string additions here.
            std::string message = "[";
            message += owner;
            message += "] no currency '";
            message += amount.currency;
            message += "' in the economy; the amount is left out";
            engine::Log::Warning(message);
            // An unknown currency costs only its own entry; the rest are still resolved.
            continue;
        }
        resolved.emplace_back(currency->GetCurrencyData(), amount.amount);
    }
    return resolved;
}

}  // namespace crownfield
