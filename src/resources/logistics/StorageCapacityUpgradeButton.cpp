/*
 * Shows a storage's capacity upgrade and forwards a click to it. Refresh reads the upgrade and its
 * modifier again on each Update, so a purchase needs no notice to the labels. The lock look lives
 * in another component on the same object and has no say in whether a click buys.
 */
#include "resources/logistics/StorageCapacityUpgradeButton.h"

#include "idle/FormatCoins.h"
#include "resources/logistics/UpgradeLabels.h"
#include "tiles/UnlockableButtonBehaviour.h"

namespace crownfield {

bool StorageCapacityUpgradeButton::Locked() const {
    const auto* looks = GetObject().GetComponent<UnlockableButtonBehaviour>();
    return looks != nullptr && looks->Locked();
}

void StorageCapacityUpgradeButton::SetLocked(bool locked) {
    if (auto* looks = GetObject().GetComponent<UnlockableButtonBehaviour>())
        looks->SetLocked(locked);
}

void StorageCapacityUpgradeButton::Refresh() {
    IdleFramework::UpgradeController* upgrade = upgrade_.Get();
    const IdleFramework::UpgradeModifierController* modifier = modifier_.Get();
    // With either one absent, the labels and the button's interactable state stay as they were
    // last set.
    if (upgrade == nullptr || modifier == nullptr)
        return;
    using UpgradeLabels::Rounded;
    UpgradeLabels::Show(priceLabel_.Get(), IdleFramework::FormatCoins(upgrade->CurrentPrice()));
    UpgradeLabels::Show(levelLabel_.Get(), "Lv." + std::to_string(upgrade->CurrentLevel() + 1));
    UpgradeLabels::Show(valueLabel_.Get(), Rounded(modifier->CurrentModifier()));
    // A factor per level (Percent) is a gain of factor − 1; a value per level is read as a share.
    const float increase = modifier->ModifierIncrease();
    const float step =
        modifier->GetIncreaseMethod() == IdleFramework::IncreaseMethod::Percent ? increase - 1.0f : increase;
    UpgradeLabels::Show(percentLabel_.Get(), "(+" + Rounded(step * 100.0f) + "%)");
    if (engine::ui::Button* button = GetButton())
        button->SetInteractable(upgrade->CanUpgrade());
}

void StorageCapacityUpgradeButton::Execute() {
    ButtonAction::Execute();
    // Asked again here because the interactable state dates from the last Refresh, and the upgrade
    // may have stopped being affordable since.
    if (IdleFramework::UpgradeController* upgrade = upgrade_.Get();
        upgrade != nullptr && upgrade->CanUpgrade())
        upgrade->Upgrade();
}

}  // namespace crownfield
