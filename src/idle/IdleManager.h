#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "idle/CurrencyController.h"
#include "idle/CurrencyData.h"
#include "idle/CycleGuard.h"
#include "idle/InvalidateEvent.h"
#include "idle/LevelModifierController.h"
#include "idle/LevelUpEvent.h"
#include "idle/ModifierController.h"
#include "idle/ProductController.h"
#include "idle/SaleEvent.h"
#include "save/ISavedEntityListener.h"
#include "save/SaveImplementation.h"

namespace IdleFramework {

// The economy's authority in a scene: the currencies (the first is the main currency, money), the
// player's level and XP with the level-up handshake, the game speed, and the start of loading.
//
// Level-up handshake: reaching a level's XP locks the level (IsLevelLocked), zeroes the XP and raises
// onLevelUp, which shows the level-up button; no XP is gained while locked; LevelUp(), called when the
// player closes the level-up popup, raises the level and unlocks. A lock still waiting at quit is saved
// and restored by the next load without raising onLevelUp again: what shows the lock (the level-up
// button) reads IsLevelLocked() when it starts.
//
// One manager per game: the first one created registers as its world's Instance (see
// engine::SingleInstance); a later one in the same world destroys its own scene object. Its hooks run
// before every other component's, so its load comes first before the first frame.
// Every frame it hands the game speed (ScaledTime(1, 1)) to the tweens' global time scale, which every tween
// and delayed call follows, and to the game-time clock, which game-time waits and delayed destroys follow.
// The engine clock keeps its own scale: frame time, physics, navigation and animators never see the speed.
class IdleManager : public engine::Component, public crownfield::ISavedEntityListener {
public:
    static constexpr const char* XP_KEY = "xp";
    static constexpr const char* LEVEL_KEY = "level";
    static constexpr const char* LEVEL_LOCKED_KEY = "level_locked";
    static constexpr int NOT_LOADED = -1;
    // The highest level a record may hold: far above any level curve, and far enough below the int range
    // that showing it from 1 can never overflow. A saved level outside [0, this] is clamped at load.
    static constexpr int MAX_SAVED_LEVEL = 1000000;
    // The first of the game's managers: its hooks run before every other component's, so the record is
    // loaded before anything else starts. The game manager, the save manager and the singletons follow.
    static constexpr int EXECUTION_ORDER = -1000;

    // The running game's manager (see engine::ActiveWorld).
    static IdleManager* Instance();

    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    // The game's save manager: the one set, or else the one save manager of the loaded scenes.
    crownfield::SaveImplementation* SaveManager() const;
    void SetSaveManager(crownfield::SaveImplementation* manager) { saveManager_ = manager; }

    // The player's level, 0-based; NOT_LOADED until the load.
    int CurrentLevel() const { return level_; }
    // Greater than 0: XP is no longer gained from this level on.
    int MaxLevel() const { return maxLevel_; }
    void SetMaxLevel(int level) { maxLevel_ = level; }
    // XP towards the next level; NOT_LOADED until the load.
    float CurrentXp() const { return xp_; }
    bool IsLevelLocked() const { return levelLocked_; }

    LevelModifierController* GetLevelModifier() const { return levelModifier_.Get(); }
    void SetLevelModifier(LevelModifierController* modifier) { levelModifier_ = modifier; }
    ProductController* GetLevelReward() const { return levelReward_.Get(); }
    void SetLevelReward(ProductController* reward) { levelReward_ = reward; }

    // The XP needed for the current level: the level modifier's value, 0 without one.
    float CurrentLevelXp() const;
    // XP / CurrentLevelXp (not a number without a level modifier and no XP).
    float CurrentLevelProgress() const { return xp_ / CurrentLevelXp(); }
    // The money granted for a level-up: the level reward's price, 0 without one.
    float CurrentLevelReward() const;

    const std::vector<engine::Handle<CurrencyController>>& Currencies() const { return currencies_; }
    void AddCurrency(CurrencyController& currency) { currencies_.emplace_back(&currency); }
    // The first currency, or nothing for an empty list.
    CurrencyController* MainCurrency() const;
    float CurrentMoney() const;
    // The first currency with this id (exact, case-sensitive) or this data asset; nothing otherwise.
    CurrencyController* GetCurrency(std::string_view id) const;
    CurrencyController* GetCurrency(const CurrencyData* data) const;

    // Money is always the main currency; without one these do nothing (and nothing is enough).
    void AddMoney(float amount);
    bool HasEnoughMoney(float amount) const;
    bool TryRemoveMoney(float amount);
    // Pays the product's price, raises onSale, then grants the product's XP. Always true.
    bool MakeSale(ProductController& product);

    void AddXp(float xp);
    // Confirms a locked level: unlocks, raises the level and refreshes what depends on it (the XP
    // requirement, the level reward). Nothing while no level is locked.
    void LevelUp();
    // Grants the level reward's price when it is above 0.
    void AddLevelUpReward();

    float BaseSpeedMultiplier() const { return baseSpeedMultiplier_; }
    void SetBaseSpeedMultiplier(float multiplier) { baseSpeedMultiplier_ = multiplier; }
    // The cap of the normal game speed (fast-forward is not capped).
    float MaxAnimationSpeedMultiplier() const { return maxAnimationSpeedMultiplier_; }
    void SetMaxAnimationSpeedMultiplier(float multiplier) { maxAnimationSpeedMultiplier_ = multiplier; }
    float FastForwardSpeedMultiplier() const { return fastForwardSpeedMultiplier_; }
    void SetFastForwardSpeedMultiplier(float multiplier) { fastForwardSpeedMultiplier_ = multiplier; }
    const std::vector<engine::Handle<ModifierController>>& SpeedMultipliers() const {
        return speedMultipliers_;
    }
    void AddSpeedMultiplier(ModifierController& modifier) { speedMultipliers_.emplace_back(&modifier); }
    bool FastForward() const { return fastForward_; }
    void SetFastForward(bool on) { fastForward_ = on; }

    // Base × every speed multiplier's current value, capped at MaxAnimationSpeedMultiplier.
    float GetCurrentSpeedMultiplier() const;
    // The fast-forward speed while fast-forward is on, else GetCurrentSpeedMultiplier().
    float CurrentSpeed() const;

    // Announces a change of the economy (onInvalidate); the level modifiers recompute.
    void Validate();

    void SaveState(crownfield::SavedEntityData& entry) override;
    void LoadSavedState(crownfield::SavedEntityData& entry) override;

    InvalidateEvent onInvalidate;
    SaleEvent onSale;
    LevelUpEvent onLevelUp;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Register();
    void Unregister();
    void ApplyGameSpeed(float speed) const;
    void StartNewGameWhereNothingWasLoaded();
    void MarkSaveDirty();

    mutable engine::Handle<crownfield::SaveImplementation> saveManager_;
    int level_ = NOT_LOADED;
    int maxLevel_ = -1;
    engine::Handle<LevelModifierController> levelModifier_;
    engine::Handle<ProductController> levelReward_;
    float xp_ = NOT_LOADED;
    bool levelLocked_ = false;
    std::vector<engine::Handle<CurrencyController>> currencies_;
    float baseSpeedMultiplier_ = 1.0f;
    float maxAnimationSpeedMultiplier_ = 10.0f;
    std::vector<engine::Handle<ModifierController>> speedMultipliers_;
    float fastForwardSpeedMultiplier_ = 10.0f;
    bool fastForward_ = false;
    CycleGuard cycleGuard_;
};

}  // namespace IdleFramework
