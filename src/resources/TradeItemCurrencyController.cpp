/*
 * Puts an amount's sprite and formatted quantity on one trade entry and switches its plus sign;
 * SetAmount drops repeats before Show touches the interface.
 */
#include "resources/TradeItemCurrencyController.h"

#include "engine/core/World.h"
#include "engine/ui/IconLibrary.h"
#include "idle/CurrencyData.h"
#include "idle/FormatCoins.h"

namespace crownfield {

void TradeItemCurrencyController::SetAmount(const std::optional<IdleFramework::Amount>& amount) {
    // `amount_` is read only where both optionals hold a value, so the has_value comparison must
    // stay first.
    const bool same =
        amount_.has_value() == amount.has_value() &&
        (!amount || (amount_->currencyData == amount->currencyData && amount_->amount == amount->amount));
    if (same)
        return;
    amount_ = amount;
    if (amount_)
        Show(*amount_);
}

void TradeItemCurrencyController::Show(const IdleFramework::Amount& amount) {
    // Without currency data or an icon library the old sprite stays, while the label below still
    // takes the new quantity.
    if (engine::ui::Image* icon = icon_.Get(); icon != nullptr && amount.currencyData) {
        if (const auto* icons = GetWorld().GetServices().Find<engine::ui::IconLibrary>())
            icon->SetSprite(icons->Find(amount.currencyData->Icon()));
    }
    if (engine::ui::Text* label = label_.Get())
        label->SetText(IdleFramework::FormatCoins(amount.amount));
}

void TradeItemCurrencyController::SetShowPlusIcon(bool show) {
    showPlusIcon_ = show;
    UpdateState();
}

void TradeItemCurrencyController::UpdateState() {
    if (engine::SceneObject* plus = plus_.Get(); plus != nullptr && plus->IsActiveSelf() != showPlusIcon_)
        plus->SetActive(showPlusIcon_);
}

}  // namespace crownfield
