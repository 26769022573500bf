/*
 * Copies the live currency's amount and notifies listeners only if it differs.
 */
#include "idle/CurrencyData.h"

#include "idle/CurrencyController.h"

namespace IdleFramework {

void CurrencyData::Validate(const CurrencyController& controller) {
    TrySetProperty(amount_, controller.Amount());
    Validate();
}

}  // namespace IdleFramework
