#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "idle/UpgradeController.h"
#include "idle/UpgradeModifierController.h"
#include "idle/ValueType.h"
#include "ui/ButtonAction.h"

namespace crownfield {

// A button of the level-up dialog that buys one level of one of the hero's upgrades (walking speed,
// capture speed). Every frame, with both an upgrade and a modifier set, it shows the next level
// ("Lv.{level + 1}"), the modifier's current value (rounded, or as a rounded percentage) and the step
// the next level adds ("(+1)" for a modifier that grows by a value, "(+10%)" for one multiplied by 1.1
// per level), the price in the short number form, and is pressable exactly while the upgrade can be
// bought. A press buys the level and closes the level-up dialog, which confirms the player's level;
// a press it cannot pay for does nothing.
class PlayerUpgradeButton : public ButtonAction {
public:
    IdleFramework::ValueType valueType = IdleFramework::ValueType::Percent;
    // Kept for the level; no behaviour reads it.
    bool canUnlock = false;

    IdleFramework::UpgradeController* Upgrade() const { return upgrade_.Get(); }
    void SetUpgrade(IdleFramework::UpgradeController* upgrade) { upgrade_ = upgrade; }
    IdleFramework::UpgradeModifierController* Modifier() const { return modifier_.Get(); }
    void SetModifier(IdleFramework::UpgradeModifierController* modifier) { modifier_ = modifier; }
    void SetPriceLabel(engine::ui::Text* label) { priceLabel_ = label; }
    void SetLevelLabel(engine::ui::Text* label) { levelLabel_ = label; }
    void SetValueLabel(engine::ui::Text* label) { valueLabel_ = label; }
    void SetIncreaseLabel(engine::ui::Text* label) { increaseLabel_ = label; }

    // The locked look of the button (UnlockableButtonBehaviour on its object); false without one.
    bool Locked() const;
    void SetLocked(bool locked);

    // "125%" or "3": the modifier's value as `type` shows it.
    static std::string ValueText(float value, IdleFramework::ValueType type);
    // "(+10%)" or "(+1)": the step of one level for the modifier's increase method.
    static std::string IncreaseText(float increase, IdleFramework::IncreaseMethod method);

    void Execute() override;

protected:
    void Update() override;

private:
    engine::Handle<IdleFramework::UpgradeController> upgrade_;
    engine::Handle<IdleFramework::UpgradeModifierController> modifier_;
    engine::Handle<engine::ui::Text> priceLabel_;
    engine::Handle<engine::ui::Text> levelLabel_;
    engine::Handle<engine::ui::Text> valueLabel_;
    engine::Handle<engine::ui::Text> increaseLabel_;
};

}  // namespace crownfield
