#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "idle/UpgradeController.h"
#include "idle/UpgradeModifierController.h"
#include "idle/ValueType.h"
#include "ui/ButtonAction.h"

namespace crownfield {

// A button of the storage popup that buys a level of one of a storage's worker upgrades (their number or
// their speed) and shows it, every frame while it has both an upgrade and a modifier (without them it
// leaves its labels and its button alone):
//   price     the upgrade's current price, short ("1.5K")
//   level     "Lv.{level}", the upgrade's current level as it is (a storage at level 1 shows "Lv.1")
//   value     the modifier's current value, rounded (halves to even): "3" as a Value, "125%" as a
//             Percent
//   increase  what the next level adds: "(+1)" for a modifier that grows by a value, "(+10%)" for one
//             that grows by a factor (1.1)
// The button takes clicks exactly while the upgrade can be bought; a click buys one level then.
class WorkerUpgradeButton : public ButtonAction {
public:
    IdleFramework::UpgradeController* Upgrade() const { return upgrade_.Get(); }
    void SetUpgrade(IdleFramework::UpgradeController* upgrade) { upgrade_ = upgrade; }
    IdleFramework::UpgradeModifierController* Modifier() const { return modifier_.Get(); }
    void SetModifier(IdleFramework::UpgradeModifierController* modifier) { modifier_ = modifier; }

    engine::ui::Text* PriceLabel() const { return priceLabel_.Get(); }
    void SetPriceLabel(engine::ui::Text* label) { priceLabel_ = label; }
    engine::ui::Text* LevelLabel() const { return levelLabel_.Get(); }
    void SetLevelLabel(engine::ui::Text* label) { levelLabel_ = label; }
    engine::ui::Text* ValueLabel() const { return valueLabel_.Get(); }
    void SetValueLabel(engine::ui::Text* label) { valueLabel_ = label; }
    engine::ui::Text* IncreaseLabel() const { return increaseLabel_.Get(); }
    void SetIncreaseLabel(engine::ui::Text* label) { increaseLabel_ = label; }

    // Refreshes the labels and the button now (every frame does too).
    void Refresh();
    void Execute() override;

    IdleFramework::ValueType valueType = IdleFramework::ValueType::Percent;
    // A level setting no behaviour reads.
    bool canUnlock = false;

protected:
    void Update() override { Refresh(); }

private:
    engine::Handle<IdleFramework::UpgradeController> upgrade_;
    engine::Handle<IdleFramework::UpgradeModifierController> modifier_;
    engine::Handle<engine::ui::Text> priceLabel_;
    engine::Handle<engine::ui::Text> levelLabel_;
    engine::Handle<engine::ui::Text> valueLabel_;
    engine::Handle<engine::ui::Text> increaseLabel_;
};

}  // namespace crownfield
