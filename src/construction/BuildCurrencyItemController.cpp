/*
 * Follows one shared price entry by polling. SetAmount swaps the entry and forgets the last number
 * shown; Update then compares the entry's amount with that number each frame and has UpdateState
 * rewrite the label only when they differ.
 */
#include "construction/BuildCurrencyItemController.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/ui/IconLibrary.h"
#include "idle/CurrencyData.h"
#include "idle/FormatCoins.h"

namespace crownfield {

void BuildCurrencyItemController::SetAmount(std::shared_ptr<IdleFramework::Amount> amount) {
    if (amount == amount_)
        return;
    amount_ = std::move(amount);
    // An owed amount of 0 or more never equals -1, so the next Update writes the label even if
    // both entries hold the same number.
    currentAmount_ = -1.0f;
    if (amount_)
        ShowIcon();
}

void BuildCurrencyItemController::UpdateState() {
    if (engine::ui::Text* label = label_.Get(); label != nullptr && amount_)
        label->SetText(IdleFramework::FormatCoins(amount_->amount));
}

void BuildCurrencyItemController::Update() {
    if (!amount_ || amount_->amount == currentAmount_)
        return;
    currentAmount_ = amount_->amount;
    UpdateState();
}

void BuildCurrencyItemController::ShowIcon() {
    engine::ui::Image* icon = icon_.Get();
    const auto* icons = IsAttached() ? GetWorld().GetServices().Find<engine::ui::IconLibrary>() : nullptr;
    if (icon != nullptr && icons != nullptr && amount_->currencyData)
        icon->SetSprite(icons->Find(amount_->currencyData->Icon()));
}

}  // namespace crownfield
