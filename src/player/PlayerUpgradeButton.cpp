/*
 * Keeps a purchase button's labels in step with its upgrade by rewriting them each frame, and buys
 * a level when pressed. Update only reads the upgrade and the modifier; Execute changes the
 * upgrade, and the next Update shows the result. Until both are set, the labels and the button
 * stay as they were.
 */
#include "player/PlayerUpgradeButton.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "idle/FormatCoins.h"
#include "tiles/UnlockableButtonBehaviour.h"
#include "ui/LevelUpPopup.h"

namespace crownfield {

namespace {

// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3.
std::string Rounded(float value) {
    return std::to_string(static_cast<long long>(std::lround(value)));
}

void Show(const engine::Handle<engine::ui::Text>& label, std::string text) {
    if (engine::ui::Text* shown = label.Get())
        shown->SetText(std::move(text));
}

}  // namespace

std::string PlayerUpgradeButton::ValueText(float value, IdleFramework::ValueType type) {
    return type == IdleFramework::ValueType::Value ? Rounded(value) : Rounded(value * 100.0f) + "%";
}

std::string PlayerUpgradeButton::IncreaseText(float increase, IdleFramework::IncreaseMethod method) {
    // A multiplying step is stored as a factor: 1.1 becomes (1.1 - 1) * 100, about 10, shown as
    // "(+10%)".
    return method == IdleFramework::IncreaseMethod::Value ? "(+" + Rounded(increase) + ")"
                                                          : "(+" + Rounded((increase - 1.0f) * 100.0f) + "%)";
}

bool PlayerUpgradeButton::Locked() const {
    const UnlockableButtonBehaviour* look = GetObject().GetComponent<UnlockableButtonBehaviour>();
    return look != nullptr && look->Locked();
}

void PlayerUpgradeButton::SetLocked(bool locked) {
    if (UnlockableButtonBehaviour* look = GetObject().GetComponent<UnlockableButtonBehaviour>())
        look->SetLocked(locked);
}

void PlayerUpgradeButton::Update() {
    const IdleFramework::UpgradeController* upgrade = upgrade_.Get();
    const IdleFramework::UpgradeModifierController* modifier = modifier_.Get();
    if (upgrade == nullptr || modifier == nullptr)
        return;
    Show(levelLabel_, "Lv." + std::to_string(upgrade->CurrentLevel() + 1));
    Show(valueLabel_, ValueText(modifier->CurrentModifier(), valueType));
    Show(increaseLabel_, IncreaseText(modifier->ModifierIncrease(), modifier->GetIncreaseMethod()));
    Show(priceLabel_, IdleFramework::FormatCoins(upgrade->CurrentPrice()));
    if (engine::ui::Button* button = GetButton())
        button->SetInteractable(upgrade->CanUpgrade());
}

void PlayerUpgradeButton::Execute() {
    ButtonAction::Execute();
    IdleFramework::UpgradeController* upgrade = upgrade_.Get();
    // Asked again here because the button's pressable state dates from the last Update, and the
    // upgrade may have gone out of reach since.
    if (upgrade == nullptr || !upgrade->CanUpgrade())
        return;
    upgrade->Upgrade();
    if (LevelUpPopup* dialog = LevelUpPopup::Instance())
        dialog->Hide();
}

}  // namespace crownfield
