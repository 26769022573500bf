#include "idle/CurrencyController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "save/SaveData.h"
#include "save/SaveManager.h"

namespace IdleFramework {

using GameSave = crownfield::SaveManager<crownfield::SaveData>;

std::string CurrencyController::Title() const {
    return currencyData_ ? currencyData_->Title() : std::string();
}

std::string CurrencyController::Icon() const {
    return currencyData_ ? currencyData_->Icon() : std::string();
}

void CurrencyController::Awake() {
    IdleEntityController::Awake();
    if (amount_ == UNSET_AMOUNT)
        amount_ = 0.0f;
    // After the default: a currency created after the load receives its saved state right here.
    GameSave::AddListener(this);
}

bool CurrencyController::TryRemoveAmount(float amount) {
    if (!std::isfinite(amount) || amount < 0.0f)
        return false;
    if (amount_ - amount < 0.0f)
        return false;
    SetAmount(std::max(0.0f, amount_ - amount));
    return true;
}

void CurrencyController::Validate() {
    if (currencyData_)
        currencyData_->Validate(*this);
    IdleEntityController::Validate();
    GameSave::SetDirty(this);
}

void CurrencyController::SaveState(crownfield::SavedEntityData& entry) {
    entry.SetValue(AmountKey(), amount_);
}

void CurrencyController::LoadSavedState(crownfield::SavedEntityData& entry) {
    // No currency is ever negative or beyond the float range, whatever the record says.
    amount_ = entry.GetValueWithin(AmountKey(), amount_, 0.0f, std::numeric_limits<float>::max());
    SetDirty();
}

}  // namespace IdleFramework
