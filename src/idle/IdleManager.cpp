#include "idle/IdleManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenEngine.h"
#include "idle/ScaledTime.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"
#include "save/SavedEntityImplementation.h"

namespace IdleFramework {

using GameSave = crownfield::SaveManager<crownfield::SaveData>;

IdleManager* IdleManager::Instance() {
    return engine::SingleInstance<IdleManager>::Active();
}

void IdleManager::Awake() {
    if (IdleManager* registered = engine::SingleInstance<IdleManager>::In(GetWorld());
        registered != nullptr && registered != this) {
        engine::Log::Warning("[IdleManager] a second idle manager on '" + GetObject().GetName() +
                             "' removes itself; the first one stays");
        GetWorld().Destroy(GetObject());
        return;
    }
    Register();
    level_ = NOT_LOADED;
    xp_ = NOT_LOADED;
    GameSave::AddListener(this);
}

void IdleManager::Register() {
    engine::SingleInstance<IdleManager>::Register(GetWorld(), *this);
    // Saved entities of this world without a save manager of their own report to this manager's.
    crownfield::SavedEntityImplementation::SetDefaultSaveManagerResolver(
        GetWorld(), [manager = engine::Handle<IdleManager>(this)]() -> crownfield::SaveImplementation* {
            return manager ? manager->SaveManager() : nullptr;
        });
}

void IdleManager::Unregister() {
    engine::SingleInstance<IdleManager>::Clear(GetWorld(), *this);
    crownfield::SavedEntityImplementation::SetDefaultSaveManagerResolver(GetWorld(), nullptr);
    // Without a manager nothing sets the game speed any more.
    ApplyGameSpeed(1.0f);
}

void IdleManager::Start() {
    if (crownfield::SaveImplementation* save = SaveManager()) {
        save->LoadData();
    } else {
        engine::Log::Warning(
            "[IdleManager] no save manager: the game's progress is neither loaded nor saved");
    }
    StartNewGameWhereNothingWasLoaded();
    // A lock restored here is no new level: onLevelUp stays quiet (its listeners would show, pay or
    // report the level again), and what shows the lock reads IsLevelLocked() when it starts.
    Validate();
}

// Without a save entry (no saved entity above the manager, or no save manager) the load never reaches
// this manager: start as a new game rather than with the "not loaded" marks.
void IdleManager::StartNewGameWhereNothingWasLoaded() {
    if (level_ == NOT_LOADED)
        level_ = 0;
    if (xp_ == NOT_LOADED)
        xp_ = 0.0f;
}

void IdleManager::Update() {
    ApplyGameSpeed(ScaledTime(1.0f, 1.0f));
}

// The two places the game speed reaches by itself; code that scales a speed or timer of its own goes
// through ScaledTime or ScaledDelay instead, never through both.
void IdleManager::ApplyGameSpeed(float speed) const {
    engine::Services& services = GetWorld().GetServices();
    if (auto* tweens = services.Find<engine::TweenEngine>())
        tweens->SetTimeScale(speed);
    if (auto* clock = services.Find<engine::Clock>())
        clock->SetGameTimeScale(speed);
}

void IdleManager::OnDestroy() {
    if (engine::SingleInstance<IdleManager>::IsRegistered(GetWorld(), *this))
        Unregister();
}

crownfield::SaveImplementation* IdleManager::SaveManager() const {
    if (!saveManager_) {
        const auto managers = GetWorld().FindObjectsOfType<crownfield::SaveImplementation>(true);
        if (managers.size() == 1)
            saveManager_ = managers.front();
    }
    return saveManager_.Get();
}

float IdleManager::CurrentLevelXp() const {
    const LevelModifierController* modifier = levelModifier_.Get();
    return modifier != nullptr ? modifier->CurrentModifier() : 0.0f;
}

float IdleManager::CurrentLevelReward() const {
    const ProductController* reward = levelReward_.Get();
    return reward != nullptr ? reward->CurrentPrice() : 0.0f;
}

CurrencyController* IdleManager::MainCurrency() const {
    return currencies_.empty() ? nullptr : currencies_.front().Get();
}

float IdleManager::CurrentMoney() const {
    const CurrencyController* money = MainCurrency();
    return money != nullptr ? money->Amount() : 0.0f;
}

CurrencyController* IdleManager::GetCurrency(std::string_view id) const {
    for (const auto& handle : currencies_) {
        CurrencyController* currency = handle.Get();
        if (currency != nullptr && currency->Id() == id)
            return currency;
    }
    return nullptr;
}

CurrencyController* IdleManager::GetCurrency(const CurrencyData* data) const {
    for (const auto& handle : currencies_) {
        CurrencyController* currency = handle.Get();
        if (currency != nullptr && currency->GetCurrencyData().get() == data)
            return currency;
    }
    return nullptr;
}

void IdleManager::AddMoney(float amount) {
    if (CurrencyController* money = MainCurrency())
        money->AddAmount(amount);
}

bool IdleManager::HasEnoughMoney(float amount) const {
    const CurrencyController* money = MainCurrency();
    return money != nullptr && amount <= money->Amount();
}

bool IdleManager::TryRemoveMoney(float amount) {
    CurrencyController* money = MainCurrency();
    return money != nullptr && money->TryRemoveAmount(amount);
}

bool IdleManager::MakeSale(ProductController& product) {
    AddMoney(product.CurrentPrice());
    onSale.Invoke(product);
    AddXp(product.CurrentXp());
    return true;
}

void IdleManager::AddXp(float xp) {
    if (levelLocked_)
        return;
    // At or above the cap (a saved level may lie above it) no more XP is gained.
    if (maxLevel_ > 0 && level_ >= maxLevel_)
        return;
    xp_ += xp;
    if (xp_ >= CurrentLevelXp()) {
        levelLocked_ = true;
        xp_ = 0.0f;
        onLevelUp.Invoke();
        Validate();
    }
    MarkSaveDirty();
}

void IdleManager::LevelUp() {
    if (!levelLocked_)
        return;
    levelLocked_ = false;
    ++level_;
    MarkSaveDirty();
    Validate();
}

void IdleManager::AddLevelUpReward() {
    const float reward = CurrentLevelReward();
    if (levelReward_ && reward > 0.0f)
        AddMoney(reward);
}

float IdleManager::GetCurrentSpeedMultiplier() const {
    float speed = baseSpeedMultiplier_;
    for (const auto& handle : speedMultipliers_) {
        if (const ModifierController* modifier = handle.Get())
            speed *= modifier->CurrentModifier();
    }
    return std::min(speed, maxAnimationSpeedMultiplier_);
}

float IdleManager::CurrentSpeed() const {
    return fastForward_ ? fastForwardSpeedMultiplier_ : GetCurrentSpeedMultiplier();
}

void IdleManager::Validate() {
    cycleGuard_.Run([this] { onInvalidate.Invoke(); },
                    [this] { return "the idle manager on '" + GetObject().GetName() + "'"; });
}

void IdleManager::SaveState(crownfield::SavedEntityData& entry) {
    entry.SetValue(XP_KEY, xp_);
    entry.SetValue(LEVEL_KEY, level_);
    entry.SetValue(LEVEL_LOCKED_KEY, levelLocked_);
}

// Only the first load sets the level, its lock and the XP; a later one leaves them as they are. Values
// outside their range (a negative level, a level past MAX_SAVED_LEVEL, XP below 0 or not finite) are
// clamped, with a log line.
void IdleManager::LoadSavedState(crownfield::SavedEntityData& entry) {
    if (level_ == NOT_LOADED) {
        level_ = entry.GetValueWithin(LEVEL_KEY, 0, 0, MAX_SAVED_LEVEL);
        levelLocked_ = entry.GetValue(LEVEL_LOCKED_KEY, false);
    }
    if (xp_ == NOT_LOADED)
        xp_ = entry.GetValueWithin(XP_KEY, 0.0f, 0.0f, std::numeric_limits<float>::max());
}

void IdleManager::MarkSaveDirty() {
    GameSave::SetDirty(this);
}

}  // namespace IdleFramework
