/*
 * Turns a purchased level into the effective level, unlock state and price of an upgrade,
 * optionally building on a base upgrade. Upgrade() takes the money, raises the level and then
 * raises onUpgrade. Validate recomputes the derived values from the stored settings and the base's
 * current results, then passes them to the data asset and the dependents and marks the save entry.
 * Only the own level is saved, so after a load the rest is derived again.
 */
#include "idle/UpgradeController.h"

#include <algorithm>
#include <cmath>

#include "idle/IdleManager.h"
#include "idle/UpgradeModifierController.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"

namespace IdleFramework {

using GameSave = crownfield::SaveManager<crownfield::SaveData>;

void UpgradeController::Awake() {
    IdleEntityController::Awake();
    // A level assigned before Awake is kept; only the unset marker becomes 0.
    if (level_ == UNSET_LEVEL)
        level_ = 0;
    DependOn(baseUpgradeLink_, baseUpgrade_.Get());
    // Last: an upgrade created after the load receives its saved state right here.
    GameSave::AddListener(this);
}

const std::string& UpgradeController::Title() const {
    return upgradeData_ ? upgradeData_->Title() : title_;
}

const std::string& UpgradeController::Icon() const {
    return upgradeData_ ? upgradeData_->Icon() : icon_;
}

void UpgradeController::SetBaseUpgrade(UpgradeController* upgrade) {
    if (baseUpgrade_ == upgrade)
        return;
    baseUpgrade_ = upgrade;
    DependOn(baseUpgradeLink_, upgrade);
    SetDirty();
}

void UpgradeController::SetUnlocksAtBaseUpgradeLevel(UnlockMethod method, int level) {
    unlocksAtBaseUpgradeLevelMethod_ = method;
    unlocksAtBaseUpgradeLevel_ = level;
    SetDirty();
}

void UpgradeController::SetUpgradeModel(std::shared_ptr<AbstractUpgradeModel> model) {
    upgradeModel_ = std::move(model);
    SetDirty();
}

// Only records the modifier, the first one becoming MainModifier(). Its updates come through the
// link it makes in its own SetUpgrade or Awake.
void UpgradeController::AddModifier(UpgradeModifierController& modifier) {
    modifiers_.emplace_back(&modifier);
}

std::vector<UpgradeModifierController*> UpgradeController::Modifiers() const {
    std::vector<UpgradeModifierController*> modifiers;
    for (const auto& handle : modifiers_) {
        // The cast holds because AddModifier accepts nothing but upgrade modifiers.
        if (ModifierController* modifier = handle.Get())
            modifiers.push_back(static_cast<UpgradeModifierController*>(modifier));
    }
    return modifiers;
}

UpgradeModifierController* UpgradeController::MainModifier() const {
    return modifiers_.empty() ? nullptr : static_cast<UpgradeModifierController*>(modifiers_.front().Get());
}

bool UpgradeController::CanUpgrade() const {
    const IdleManager* manager = IdleManager::Instance();
    // currentLevel_ includes an inherited level, which uses up the cap: with a cap of 10 and 4
    // inherited, purchases stop at an own level of 6.
    const bool belowCap = maxLevel_ < 0 || currentLevel_ < maxLevel_;
    return manager != nullptr && manager->HasEnoughMoney(currentPrice_) && belowCap && Unlocked();
}

bool UpgradeController::Upgrade() {
    // Buttons ask CanUpgrade() first, but a purchase at the cap or while locked must never take money.
    if (!CanUpgrade())
        return false;
    if (!IdleManager::Instance()->TryRemoveMoney(currentPrice_))
        return false;
    // Raises the own level, not currentLevel_, or inherited levels would be saved as purchased
    // ones.
    SetLevel(level_ + 1);
    onUpgrade.Invoke(*this);
    return true;
}

// A model replaces the formula. From a base price of 100, level 2 costs 130 with Value and 15, or
// 100 × 1.15² = 132.25 with Percent and 0.15.
float UpgradeController::GetPriceAtLevel(int level) const {
    if (upgradeModel_)
        return upgradeModel_->GetPriceAtLevel(*this, level);
    const auto steps = static_cast<float>(level);
    switch (increaseMethod_) {
        case IncreaseMethod::Percent:
            return currentBasePrice_ * std::pow(1.0f + priceIncrease_, steps);
        case IncreaseMethod::Value:
            return currentBasePrice_ + priceIncrease_ * steps;
    }
    return currentBasePrice_;
}

void UpgradeController::RecomputeLevels() {
    const UpgradeController* base = baseUpgrade_.Get();
    const int level = level_ + (base != nullptr && inheritLevel_ ? base->CurrentLevel() : 0);
    if (maxLevel_ <= 0) {
        currentLevel_ = level;
        currentRelativeLevel_ = level_;
    } else {
        // With own level 3, 4 inherited and a cap of 5, the current level is 5 and the relative
        // level 3.
        currentLevel_ = std::min(level, maxLevel_);
        currentRelativeLevel_ = std::min(level_, maxLevel_);
    }
}

void UpgradeController::RecomputeUnlock() {
    unlockedInHierarchy_ = unlocked_;
    if (const UpgradeController* base = baseUpgrade_.Get()) {
        // The default threshold of -1 is met by any base level from 0 up, leaving unlocked_ to
        // decide.
        const int threshold = unlocksAtBaseUpgradeLevelMethod_ == UnlockMethod::MaxLevel
                                  ? base->MaxLevel()
                                  : unlocksAtBaseUpgradeLevel_;
        unlockedInHierarchy_ = unlockedInHierarchy_ && base->CurrentLevel() >= threshold;
    }
}

void UpgradeController::RecomputePrices() {
    float price = basePrice_;
    if (const UpgradeController* base = baseUpgrade_.Get()) {
        const float inherited = InheritPrice() ? base->CurrentPrice() : base->CurrentBasePrice();
        // The increase is the whole factor here, 200 × 1.5 = 300, unlike the 1 + increase in
        // GetPriceAtLevel.
        if (baseUpgradeIncreaseMethod_ == IncreaseMethod::Percent)
            price = inherited * baseUpgradeIncrease_;
        else if (baseUpgradeIncreaseMethod_ == IncreaseMethod::Value)
            price = inherited + baseUpgradeIncrease_;
    }
    currentBasePrice_ = price;
    currentPrice_ = GetPriceAtLevel(currentLevel_);
}

// Levels come before prices, because the price depends on currentLevel_; the data asset and the
// dependents follow once the values are ready.
void UpgradeController::Validate() {
    RecomputeLevels();
    RecomputeUnlock();
    RecomputePrices();
    if (upgradeData_)
        upgradeData_->Validate(*this);
    IdleEntityController::Validate();
    GameSave::SetDirty(this);
}

void UpgradeController::SaveState(crownfield::SavedEntityData& entry) {
    entry.SetValue(LevelKey(), level_);
}

void UpgradeController::LoadSavedState(crownfield::SavedEntityData& entry) {
    level_ = entry.GetValueWithin(LevelKey(), level_, 0, IdleManager::MAX_SAVED_LEVEL);
    SetDirty();
}

}  // namespace IdleFramework
