/*
 * Derives a modifier's value and lock state from the upgrade it follows. The link made in Awake or
 * SetUpgrade brings the upgrade's changes here, Validate evaluates the curve at the followed
 * level, and Apply uses the stored result.
 */
#include "idle/UpgradeModifierController.h"

#include "idle/UpgradeController.h"

namespace IdleFramework {

void UpgradeModifierController::Awake() {
    ModifierController::Awake();
    DependOn(upgradeLink_, upgrade_.Get());
}

void UpgradeModifierController::SetUpgrade(UpgradeController* upgrade) {
    if (upgrade_ == upgrade)
        return;
    upgrade_ = upgrade;
    DependOn(upgradeLink_, upgrade);
    SetDirty();
}

float UpgradeModifierController::Apply(float value) const {
    return unlocked_ ? ApplyByType(type_, currentModifier_, value) : value;
}

int UpgradeModifierController::FollowedLevel() const {
    const UpgradeController* upgrade = upgrade_.Get();
    if (upgrade == nullptr)
        return 1;
    // With own level 3 and 4 inherited, uncapped, this is 3 for the relative level and 7
    // otherwise.
    return useRelativeLevel_ && upgrade->InheritLevel() ? upgrade->CurrentRelativeLevel()
                                                        : upgrade->CurrentLevel();
}

void UpgradeModifierController::Validate() {
    // Unlocking with an upgrade that is not there is a content error; such a modifier stays locked.
    const UpgradeController* upgrade = upgrade_.Get();
    unlocked_ = !unlocksWithUpgrade_ || (upgrade != nullptr && upgrade->Unlocked());
    // Evaluated even while locked: CurrentModifier() still reports the curve's value, and only
    // Apply holds it back.
    currentModifier_ = curve_.Evaluate(FollowedLevel());
    ModifierController::Validate();
}

}  // namespace IdleFramework
