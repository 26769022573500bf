#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "idle/EventSubscription.h"
#include "idle/GrowthCurve.h"
#include "idle/ModifierController.h"
#include "idle/UpgradeController.h"

namespace IdleFramework {

// A modifier that grows with an upgrade's level (storage capacity, worker speed, the game speed). It
// recomputes whenever its upgrade does. While locked (it unlocks with its upgrade and the upgrade is
// locked) Apply leaves values as they are. Without an upgrade it uses level 1.
class UpgradeModifierController : public ModifierController {
public:
    std::string_view EntityType() const override { return "UpgradeModifier"; }

    UpgradeController* Upgrade() const { return upgrade_.Get(); }
    void SetUpgrade(UpgradeController* upgrade);
    ModifierType Type() const { return type_; }
    void SetType(ModifierType type) { SetProperty(type_, type); }
    bool UseRelativeLevel() const { return useRelativeLevel_; }
    void SetUseRelativeLevel(bool use) { SetProperty(useRelativeLevel_, use); }
    float BaseModifier() const { return curve_.baseModifier; }
    void SetBaseModifier(float value) { SetProperty(curve_.baseModifier, value); }
    IncreaseMethod GetIncreaseMethod() const { return curve_.increaseMethod; }
    void SetIncreaseMethod(IncreaseMethod method) { SetProperty(curve_.increaseMethod, method); }
    float ModifierIncrease() const { return curve_.modifierIncrease; }
    void SetModifierIncrease(float value) { SetProperty(curve_.modifierIncrease, value); }
    float MaxModifier() const { return curve_.maxModifier; }
    void SetMaxModifier(float value) { SetProperty(curve_.maxModifier, value); }
    bool UnlocksWithUpgrade() const { return unlocksWithUpgrade_; }
    void SetUnlocksWithUpgrade(bool unlocks) { SetProperty(unlocksWithUpgrade_, unlocks); }

    bool Unlocked() const { return unlocked_; }
    float CurrentModifier() const override { return currentModifier_; }
    float Apply(float value) const override;

    void Validate() override;

protected:
    void Awake() override;

private:
    int FollowedLevel() const;

    engine::Handle<UpgradeController> upgrade_;
    ModifierType type_ = ModifierType::Multiply;
    bool useRelativeLevel_ = false;
    GrowthCurve curve_;
    bool unlocksWithUpgrade_ = false;
    bool unlocked_ = true;
    float currentModifier_ = 0.0f;
    EventSubscription<> upgradeLink_;
};

}  // namespace IdleFramework
