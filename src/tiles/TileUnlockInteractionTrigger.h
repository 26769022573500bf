#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "idle/Amount.h"
#include "idle/CurrencyController.h"
#include "idle/CurrencyData.h"
#include "interaction/TimerInteractionController.h"
#include "save/ISavedEntityListener.h"
#include "tiles/TileController.h"
#include "tiles/UnlockEvent.h"

namespace crownfield {

// The unlock zone of a locked tile (on the tile's object or below it): while the hero stands in it, each
// step pays part of the tile's price, more per step the longer the hero stays, until the price is paid
// and the tile unlocks. It is offered (its price display shown) only beside open land, and accepts money
// only once enough tiles are unlocked in all, counted by the tile count currency. Every unlock of the
// tile in play, paid here or not, adds one to that count and grants the zone's XP; a restored unlock
// does neither.
//
// The price is scaled once at creation by the game manager's global cost and tiles multipliers. What has
// been paid is kept in the tile's record under "unlock_paid", so a restart owes the scaled price less
// what was paid, never less than 0.
class TileUnlockInteractionTrigger : public TimerInteractionController, public ISavedEntityListener {
public:
    static constexpr const char* PAID_KEY = "unlock_paid";

    // Mirror of the tile's flag, refreshed every frame and at the unlock.
    bool Unlocked() const { return unlocked_; }
    TileController* Tile() const { return tile_.Get(); }
    // What the price was scaled to at creation, and what is still owed.
    float ScaledPrice() const { return scaledPrice_; }
    float Owed() const { return unlockCost.amount; }
    float Paid() const { return paid_; }
    // Whether the price display is shown.
    bool Offered() const { return offered_; }

    // What a step takes: from minSpend at the start of a stay up to maxSpend once the steps run every
    // frame, rounded up. The very first stay starts below minTimeout; it still takes minSpend.
    float CurrentStepAmount() const;
    // Whether enough tiles are unlocked for this zone to accept payment.
    bool HasEnoughTiles() const;
    // The price display: the owed price with the coin icon once there are enough tiles, else the tile
    // count against the requirement ("3/5") with the tile icon.
    void UpdateCost();
    // The tile's content while unlocked; the price display while the zone is offered.
    void UpdateState();

    void SaveState(SavedEntityData& entry) override;
    void LoadSavedState(SavedEntityData& entry) override;

    // Per-instance settings.
    float minSpend = 1.0f;
    float maxSpend = 100.0f;
    std::shared_ptr<IdleFramework::CurrencyData> tileCurrency;
    float tilesRequiredToUnlock = 0.0f;
    // The price as configured; from creation on, its amount is what is still owed.
    IdleFramework::Amount unlockCost;
    float unlockXp = 10.0f;

    engine::SceneObject* TileContainer() const { return tileContainer_.Get(); }
    void SetTileContainer(engine::SceneObject* container) { tileContainer_ = container; }
    engine::SceneObject* CostContainer() const { return costContainer_.Get(); }
    void SetCostContainer(engine::SceneObject* container) { costContainer_ = container; }
    engine::ui::Text* CostLabel() const { return costLabel_.Get(); }
    void SetCostLabel(engine::ui::Text* label) { costLabel_ = label; }
    engine::SceneObject* CoinIcon() const { return coinIcon_.Get(); }
    void SetCoinIcon(engine::SceneObject* icon) { coinIcon_ = icon; }
    engine::SceneObject* TileIcon() const { return tileIcon_.Get(); }
    void SetTileIcon(engine::SceneObject* icon) { tileIcon_ = icon; }
    // A template, copied under the zone at each unlock.
    void SetUnlockFx(engine::SceneObject* effect) { unlockFx_ = effect; }

    UnlockEvent onUnlock;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { UpdateCost(); }
    void Update() override;

    bool CanStepInteraction() override;
    void OnStepInteraction() override;

private:
    void OnTileUnlock();
    float TileCount() const;
    // The live currency of the price, in this zone's own game.
    IdleFramework::CurrencyController* PriceCurrency() const;

    engine::Handle<TileController> tile_;
    engine::Handle<engine::SceneObject> tileContainer_;
    engine::Handle<engine::SceneObject> costContainer_;
    engine::Handle<engine::ui::Text> costLabel_;
    engine::Handle<engine::SceneObject> coinIcon_;
    engine::Handle<engine::SceneObject> tileIcon_;
    engine::Handle<engine::SceneObject> unlockFx_;
    engine::ListenerId tileCountListener_ = 0;
    float scaledPrice_ = 0.0f;
    float paid_ = 0.0f;
    bool unlocked_ = false;
    bool offered_ = false;
};

}  // namespace crownfield
