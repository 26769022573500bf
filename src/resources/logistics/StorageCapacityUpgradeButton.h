#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "idle/UpgradeController.h"
#include "idle/UpgradeModifierController.h"
#include "ui/ButtonAction.h"

namespace crownfield {

// A button that buys the next level of a storage's capacity upgrade and shows it, every frame while it
// has both an upgrade and a modifier:
//   price    the upgrade's current price, short ("1.5K")
//   level    "Lv.{level + 1}": the level the player is at, counted from 1
//   value    the modifier's current value, rounded (halves to even): the capacity
//   percent  the step of a level, "(+25%)": a modifier that grows by a value shows that value × 100 (an
//            increase of 0.25 is "(+25%)"), one that grows by a factor shows the factor's gain (1.25 is
//            "(+25%)" too)
// The button takes clicks exactly while the upgrade can be bought; a click buys one level then, and the
// storage hears the upgrade. Where it stands (beside the storage's popup, say) is the level's choice.
class StorageCapacityUpgradeButton : public ButtonAction {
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
    engine::ui::Text* PercentLabel() const { return percentLabel_.Get(); }
    void SetPercentLabel(engine::ui::Text* label) { percentLabel_ = label; }

    // The locked look of the UnlockableButtonBehaviour on this object (false without one); a change
    // refreshes that look.
    bool Locked() const;
    void SetLocked(bool locked);

    void Refresh();
    void Execute() override;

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
    engine::Handle<engine::ui::Text> percentLabel_;
};

}  // namespace crownfield
