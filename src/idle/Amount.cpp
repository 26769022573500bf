/*
 * Finds an amount's live currency on demand, remembers it in a handle and credits it.
 */
#include "idle/Amount.h"

#include "idle/IdleManager.h"

namespace IdleFramework {

CurrencyController* Amount::Currency() const {
    if (CurrencyController* cached = currency_.Get())
        return cached;
    IdleManager* manager = IdleManager::Instance();
    // A miss stores an empty handle, so the next call searches again.
    currency_ = manager != nullptr ? manager->GetCurrency(currencyData.get()) : nullptr;
    return currency_.Get();
}

void Amount::AddToCurrency() const {
    if (CurrencyController* currency = Currency())
        currency->SetAmount(currency->Amount() + amount);
}

}  // namespace IdleFramework
