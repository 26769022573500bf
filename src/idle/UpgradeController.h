#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "idle/AbstractUpgradeModel.h"
#include "idle/EventSubscription.h"
#include "idle/IdleEntityController.h"
#include "idle/IncreaseMethod.h"
#include "idle/ModifierController.h"
#include "idle/UnlockMethod.h"
#include "idle/UpgradeData.h"
#include "idle/UpgradeEvent.h"
#include "save/ISavedEntityListener.h"

namespace IdleFramework {

class UpgradeModifierController;

// A level the player buys with money, one per purchase, saved under Prefix() + "_level". The price grows
// with the level; the level drives the upgrade modifiers. An upgrade may build on a base upgrade: add its
// level (InheritLevel), start from its price, and stay locked until it reaches a level. Every
// recomputation updates the data asset, tells the dependents and marks the save entry.
class UpgradeController : public IdleEntityController, public crownfield::ISavedEntityListener {
public:
    static constexpr int UNSET_LEVEL = -1;

    std::string_view EntityType() const override { return "Upgrade"; }

    // The data asset's title and icon when there is one, the upgrade's own otherwise.
    const std::string& Title() const;
    void SetTitle(std::string title) { title_ = std::move(title); }
    const std::string& Icon() const;
    void SetIcon(std::string icon) { icon_ = std::move(icon); }
    const std::shared_ptr<UpgradeData>& GetUpgradeData() const { return upgradeData_; }
    void SetUpgradeData(std::shared_ptr<UpgradeData> data) { upgradeData_ = std::move(data); }

    UpgradeController* BaseUpgrade() const { return baseUpgrade_.Get(); }
    void SetBaseUpgrade(UpgradeController* upgrade);
    IncreaseMethod GetBaseUpgradeIncreaseMethod() const { return baseUpgradeIncreaseMethod_; }
    void SetBaseUpgradeIncreaseMethod(IncreaseMethod method) {
        SetProperty(baseUpgradeIncreaseMethod_, method);
    }
    float BaseUpgradeIncrease() const { return baseUpgradeIncrease_; }
    void SetBaseUpgradeIncrease(float increase) { SetProperty(baseUpgradeIncrease_, increase); }
    // A base upgrade is set and the setting asks for it.
    bool InheritLevel() const { return baseUpgrade_ && inheritLevel_; }
    void SetInheritLevel(bool inherit) { SetProperty(inheritLevel_, inherit); }
    bool InheritPrice() const { return baseUpgrade_ && inheritPrice_; }
    void SetInheritPrice(bool inherit) { SetProperty(inheritPrice_, inherit); }
    void SetUnlocksAtBaseUpgradeLevel(UnlockMethod method, int level);

    float BasePrice() const { return basePrice_; }
    void SetBasePrice(float price) { SetProperty(basePrice_, price); }
    const std::shared_ptr<AbstractUpgradeModel>& UpgradeModel() const { return upgradeModel_; }
    void SetUpgradeModel(std::shared_ptr<AbstractUpgradeModel> model);
    IncreaseMethod GetIncreaseMethod() const { return increaseMethod_; }
    void SetIncreaseMethod(IncreaseMethod method) { SetProperty(increaseMethod_, method); }
    // Value: price + increase × level; Percent: price × (1 + increase) ^ level (0.15 is +15 % a level).
    float PriceIncrease() const { return priceIncrease_; }
    void SetPriceIncrease(float increase) { SetProperty(priceIncrease_, increase); }

    // The purchased level, the one saved.
    int Level() const { return level_; }
    void SetLevel(int level) { SetProperty(level_, level); }
    // Greater than 0: a cap. Negative: no cap. 0: no cap on the level, but never purchasable.
    int MaxLevel() const { return maxLevel_; }
    void SetMaxLevel(int level) { SetProperty(maxLevel_, level); }
    bool UnlockedSelf() const { return unlocked_; }
    void SetUnlockedSelf(bool unlocked) { SetProperty(unlocked_, unlocked); }

    std::vector<UpgradeModifierController*> Modifiers() const;
    // The first modifier, or nothing.
    UpgradeModifierController* MainModifier() const;
    void AddModifier(UpgradeModifierController& modifier);

    // The level with the inherited one, capped; the own level, capped.
    int CurrentLevel() const { return currentLevel_; }
    int CurrentRelativeLevel() const { return currentRelativeLevel_; }
    float CurrentBasePrice() const { return currentBasePrice_; }
    float CurrentPrice() const { return currentPrice_; }
    // Unlocked itself and, with a base upgrade, past its threshold.
    bool Unlocked() const { return unlockedInHierarchy_; }

    // Enough money for the current price, below the cap, and unlocked.
    bool CanUpgrade() const;
    // Buys one level when CanUpgrade() holds: takes the price, raises the level (everything dependent
    // recomputes), then raises onUpgrade. Otherwise nothing; false.
    bool Upgrade();
    float GetPriceAtLevel(int level) const;

    void Validate() override;

    std::string LevelKey() const { return Prefix() + "_level"; }
    void SaveState(crownfield::SavedEntityData& entry) override;
    void LoadSavedState(crownfield::SavedEntityData& entry) override;

    UpgradeEvent onUpgrade;

protected:
    void Awake() override;

private:
    void RecomputeLevels();
    void RecomputeUnlock();
    void RecomputePrices();

    std::string title_;
    std::string icon_;
    std::shared_ptr<UpgradeData> upgradeData_;
    engine::Handle<UpgradeController> baseUpgrade_;
    IncreaseMethod baseUpgradeIncreaseMethod_ = IncreaseMethod::Value;
    float baseUpgradeIncrease_ = 1.0f;
    float basePrice_ = 0.0f;
    bool inheritLevel_ = false;
    bool inheritPrice_ = false;
    std::shared_ptr<AbstractUpgradeModel> upgradeModel_;
    IncreaseMethod increaseMethod_ = IncreaseMethod::Value;
    float priceIncrease_ = 0.0f;
    int level_ = UNSET_LEVEL;
    int maxLevel_ = -1;
    bool unlocked_ = true;
    UnlockMethod unlocksAtBaseUpgradeLevelMethod_ = UnlockMethod::Level;
    int unlocksAtBaseUpgradeLevel_ = -1;
    std::vector<engine::Handle<ModifierController>> modifiers_;  // upgrade modifiers only

    int currentLevel_ = 0;
    int currentRelativeLevel_ = 0;
    float currentBasePrice_ = 0.0f;
    float currentPrice_ = 0.0f;
    bool unlockedInHierarchy_ = true;
    EventSubscription<> baseUpgradeLink_;
};

}  // namespace IdleFramework
