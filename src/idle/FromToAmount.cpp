#include "idle/FromToAmount.h"

#include <unordered_map>

namespace IdleFramework {

bool FromToAmount::CanTransferAmount() const {
    bool payable = toAmount_.Currency() != nullptr;
    // What each currency would hold after the entries before: the removals below run in the same order
    // and with the same float arithmetic, so an exchange that passes here never fails half-way.
    std::unordered_map<const CurrencyController*, float> balanceAfter;
    for (const Amount& entry : fromAmounts_) {
        CurrencyController* currency = entry.Currency();
        if (!(entry.amount > 0.0f) || currency == nullptr) {
            payable = false;
            continue;
        }
        auto balance = balanceAfter.try_emplace(currency, currency->Amount()).first;
        if (balance->second - entry.amount < 0.0f)
            payable = false;
        balance->second -= entry.amount;
    }
    return payable;
}

bool FromToAmount::TryTransferAmount() const {
    if (!CanTransferAmount())
        return false;
    for (const Amount& entry : fromAmounts_) {
        CurrencyController* currency = entry.Currency();
        currency->TryRemoveAmount(entry.amount);
        currency->Validate();
    }
    toAmount_.Currency()->AddAmount(toAmount_.amount);
    return true;
}

}  // namespace IdleFramework
