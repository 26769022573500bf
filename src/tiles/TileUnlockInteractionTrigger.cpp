/*
 * Takes the price of a tile in steps and unlocks the tile when nothing is owed. The base class
 * times the steps; CanStepInteraction decides whether one may happen and OnStepInteraction moves
 * the money. Unlocking goes through the tile, whose event comes back to OnTileUnlock for the
 * effect, the count and the XP. Three amounts belong together: the scaled price set in Awake, what
 * has been paid, and what is owed, held in unlockCost.amount. Only the paid amount is saved, and
 * the owed one is worked out again on load.
 */
#include "tiles/TileUnlockInteractionTrigger.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "idle/CurrencyController.h"
#include "idle/FormatCoins.h"
#include "idle/IdleManager.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"
#include "tiles/ShowWhen.h"

namespace crownfield {

namespace {

using GameSave = SaveManager<SaveData>;

}  // namespace

void TileUnlockInteractionTrigger::Awake() {
    float multiplier = 1.0f;
    if (const GameManager* game = engine::SingleInstance<GameManager>::In(GetWorld()))
        multiplier = game->globalCostMultiplier * game->globalTilesMultiplier;
    // Kept apart from the owed amount, which shrinks with each payment, so that a load can start
    // again from the full price. A price of 100 with multipliers 1.5 and 2 becomes 300.
    scaledPrice_ = unlockCost.amount * multiplier;
    unlockCost.amount = scaledPrice_;

    tile_ = GetObject().GetComponentInParent<TileController>();
    if (TileController* tile = tile_.Get()) {
        tile->onUnlock.AddListener(GetLifetime(), [this] { OnTileUnlock(); });
        unlocked_ = tile->Unlocked();
    }
    GameSave::AddListener(this);
}

void TileUnlockInteractionTrigger::OnEnable() {
    if (tileCurrency)
        tileCountListener_ = tileCurrency->onInvalidate.AddListener(GetLifetime(), [this] { UpdateCost(); });
}

void TileUnlockInteractionTrigger::OnDisable() {
    if (tileCurrency)
        tileCurrency->onInvalidate.RemoveListener(tileCountListener_);
    tileCountListener_ = 0;
}

void TileUnlockInteractionTrigger::Update() {
    TimerInteractionController::Update();
    UpdateState();
}

float TileUnlockInteractionTrigger::CurrentStepAmount() const {
    // A negative share counts as 0. With the default spends, a share of 0.5 gives 1 + 99 * 0.5 =
    // 50.5, rounded up to 51.
    const float share = std::max(CurrentTimeoutPercent(), 0.0f);
    return std::ceil(minSpend + (maxSpend - minSpend) * share);
}

float TileUnlockInteractionTrigger::TileCount() const {
    return tileCurrency ? tileCurrency->Amount() : 0.0f;
}

bool TileUnlockInteractionTrigger::HasEnoughTiles() const {
    return tilesRequiredToUnlock <= TileCount();
}

// The icons switch even when there is no label to write to.
void TileUnlockInteractionTrigger::UpdateCost() {
    const bool enough = HasEnoughTiles();
    ShowWhen(coinIcon_.Get(), enough);
    ShowWhen(tileIcon_.Get(), !enough);
    engine::ui::Text* label = costLabel_.Get();
    if (label == nullptr)
        return;
    if (enough) {
        label->SetText(IdleFramework::FormatCoins(unlockCost.amount));
    } else {
        label->SetText(IdleFramework::FormatCoins(TileCount()) + "/" +
                       IdleFramework::FormatCoins(tilesRequiredToUnlock));
    }
}

void TileUnlockInteractionTrigger::UpdateState() {
    const TileController* tile = tile_.Get();
    unlocked_ = tile != nullptr && tile->Unlocked();
    ShowWhen(tileContainer_.Get(), unlocked_);
    // Starts from false each time, so the offer goes away as soon as a condition fails; one open
    // neighbour is enough to bring it back.
    offered_ = false;
    if (tile != nullptr && !unlocked_ && IsInteractable()) {
        for (Direction side : kDirections) {
            if (const TileController* neighbour = tile->Neighbor(side);
                neighbour != nullptr && neighbour->IsOpen()) {
                offered_ = true;
                break;
            }
        }
    }
    ShowWhen(costContainer_.Get(), offered_);
}

bool TileUnlockInteractionTrigger::CanStepInteraction() {
    const TileController* tile = tile_.Get();
    const float available = unlockCost.currencyData ? unlockCost.currencyData->Amount() : 0.0f;
    // A balance below 1 blocks the step, and a price without a currency counts as a balance of 0.
    return HasEnoughTiles() && tile != nullptr && !tile->Unlocked() && available >= 1.0f;
}

void TileUnlockInteractionTrigger::OnStepInteraction() {
    if (unlockCost.amount > 0.0f) {
        const float available = unlockCost.currencyData ? unlockCost.currencyData->Amount() : 0.0f;
        // Never takes more than is owed or available: with 30 owed, a step of 51 and 20 in hand,
        // it takes 20 and leaves 10 owed.
        const float amount = std::min({unlockCost.amount, CurrentStepAmount(), available});
        IdleFramework::CurrencyController* currency = PriceCurrency();
        // The amounts change only once the currency has really been removed, so a refused payment
        // leaves the debt as it was.
        if (currency != nullptr && currency->TryRemoveAmount(amount)) {
            unlockCost.amount -= amount;
            paid_ += amount;
            GameSave::SetDirty(this);
            UpdateCost();
        }
    }
    // The exact comparison holds because the last payment equals the owed amount, and a value
    // minus itself is 0. It stands outside the payment block so that a price of 0, or one fully
    // paid before a load, unlocks on the first step.
    if (unlockCost.amount == 0.0f) {
        if (TileController* tile = tile_.Get())
            tile->SetUnlocked(true);
        EndInteraction();
    }
}

IdleFramework::CurrencyController* TileUnlockInteractionTrigger::PriceCurrency() const {
    const IdleFramework::IdleManager* idle =
        engine::SingleInstance<IdleFramework::IdleManager>::In(GetWorld());
    return idle != nullptr ? idle->GetCurrency(unlockCost.currencyData.get()) : nullptr;
}

// Runs for every unlock of the tile in play, whoever unlocks it; the tile raises nothing for a restored
// state, so a load counts and rewards nothing.
void TileUnlockInteractionTrigger::OnTileUnlock() {
    unlocked_ = true;
    onUnlock.Invoke();
    // Effect templates kept in the scene are switched off; the copy shows.
    if (const engine::SceneObject* effect = unlockFx_.Get())
        GetWorld().Instantiate(*effect, &GetObject()).SetActive(true);
    // Without an idle manager the event and the effect have still happened; only the count and the
    // XP are left out.
    IdleFramework::IdleManager* idle = engine::SingleInstance<IdleFramework::IdleManager>::In(GetWorld());
    if (idle == nullptr)
        return;
    if (IdleFramework::CurrencyController* count = idle->GetCurrency(tileCurrency.get()))
        count->AddAmount(1.0f);
    idle->AddXp(unlockXp);
}

void TileUnlockInteractionTrigger::SaveState(SavedEntityData& entry) {
    entry.SetValue(PAID_KEY, paid_);
}

void TileUnlockInteractionTrigger::LoadSavedState(SavedEntityData& entry) {
    // Relies on scaledPrice_ from Awake. With a price of 300 and 120 paid, 180 is owed; if the
    // price has since dropped to 100, nothing is. A negative saved value counts as 0.
    paid_ = std::max(entry.GetValue(PAID_KEY, 0.0f), 0.0f);
    unlockCost.amount = std::max(scaledPrice_ - paid_, 0.0f);
    UpdateCost();
}

}  // namespace crownfield
