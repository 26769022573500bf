#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "idle/CurrencyData.h"
#include "idle/IdleEntityController.h"
#include "save/ISavedEntityListener.h"

namespace IdleFramework {

// A live currency: its amount, saved with the game under Prefix() + "_amount". Every change recomputes
// it: the amount is pushed into the data asset (which tells the interface when it differs), the
// currency's own onInvalidate is raised, and its save entry is marked for the next auto-save.
class CurrencyController : public IdleEntityController, public crownfield::ISavedEntityListener {
public:
    // A starting amount left at this counts as not set and becomes 0 at creation.
    static constexpr float UNSET_AMOUNT = -1.0f;

    std::string_view EntityType() const override { return "Currency"; }

    const std::shared_ptr<CurrencyData>& GetCurrencyData() const { return currencyData_; }
    void SetCurrencyData(std::shared_ptr<CurrencyData> data) { currencyData_ = std::move(data); }
    // The data asset's title and icon; empty without an asset.
    std::string Title() const;
    std::string Icon() const;

    float Amount() const { return amount_; }
    // The amount the scene places, before creation (no recomputation).
    void SetStartingAmount(float amount) { amount_ = amount; }

    void SetAmount(float amount) { SetProperty(amount_, amount); }
    // `amount` may be negative; nothing clamps the result.
    void AddAmount(float amount) { SetAmount(amount_ + amount); }
    // Takes `amount` away when the currency holds at least that much. A negative or non-finite amount is
    // refused: removing it would add to the currency or corrupt it.
    bool TryRemoveAmount(float amount);

    void Validate() override;

    std::string AmountKey() const { return Prefix() + "_amount"; }
    void SaveState(crownfield::SavedEntityData& entry) override;
    void LoadSavedState(crownfield::SavedEntityData& entry) override;

protected:
    void Awake() override;

private:
    std::shared_ptr<CurrencyData> currencyData_;
    float amount_ = UNSET_AMOUNT;
};

}  // namespace IdleFramework
