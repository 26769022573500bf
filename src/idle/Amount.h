#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "idle/CurrencyController.h"
#include "idle/CurrencyData.h"

namespace IdleFramework {

// How much of which currency: the unit of every price and reward in the game's settings.
class Amount {
public:
    Amount() = default;
    Amount(std::shared_ptr<CurrencyData> data, float value) : currencyData(std::move(data)), amount(value) {}

    // The live currency that uses `currencyData`, looked up through the idle manager and kept; nothing when
    // no live currency uses it (callers check).
    CurrencyController* Currency() const;

    // Grants `amount` to the currency (nothing without one).
    void AddToCurrency() const;

    std::shared_ptr<CurrencyData> currencyData;
    float amount = 0.0f;

private:
    mutable engine::Handle<CurrencyController> currency_;
};

}  // namespace IdleFramework
