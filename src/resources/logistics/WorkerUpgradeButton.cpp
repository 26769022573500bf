/*
 * Shows an upgrade's price, level, present value and next gain on its labels, and buys the upgrade
 * when pressed. Refresh also greys the button out while the upgrade cannot be bought.
 */
#include "resources/logistics/WorkerUpgradeButton.h"

#include "idle/FormatCoins.h"
#include "resources/logistics/UpgradeLabels.h"

namespace crownfield {

void WorkerUpgradeButton::Refresh() {
    IdleFramework::UpgradeController* upgrade = upgrade_.Get();
    const IdleFramework::UpgradeModifierController* modifier = modifier_.Get();
    // With either one gone, the labels and the button keep what they last showed.
    if (upgrade == nullptr || modifier == nullptr)
        return;
    using UpgradeLabels::Rounded;
    UpgradeLabels::Show(priceLabel_.Get(), IdleFramework::FormatCoins(upgrade->CurrentPrice()));
    UpgradeLabels::Show(levelLabel_.Get(), "Lv." + std::to_string(upgrade->CurrentLevel()));
    const float value = modifier->CurrentModifier();
    // Other value types are factors shown as percentages: 1.5 reads as 150%.
    UpgradeLabels::Show(valueLabel_.Get(), valueType == IdleFramework::ValueType::Value
                                               ? Rounded(value)
                                               : Rounded(value * 100.0f) + "%");
    // A non-additive increase is a factor too, so only the part above 1 is the gain: 1.25 gives
    // +25%.
    const float increase = modifier->ModifierIncrease();
    UpgradeLabels::Show(increaseLabel_.Get(),
                        modifier->GetIncreaseMethod() == IdleFramework::IncreaseMethod::Value
                            ? "(+" + Rounded(increase) + ")"
                            : "(+" + Rounded((increase - 1.0f) * 100.0f) + "%)");
    if (engine::ui::Button* button = GetButton())
        button->SetInteractable(upgrade->CanUpgrade());
}

void WorkerUpgradeButton::Execute() {
    ButtonAction::Execute();
    // Asked again here, as the button's state dates from the last Refresh.
    if (IdleFramework::UpgradeController* upgrade = upgrade_.Get();
        upgrade != nullptr && upgrade->CanUpgrade())
        upgrade->Upgrade();
}

}  // namespace crownfield
