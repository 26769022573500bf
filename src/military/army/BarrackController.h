#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "idle/Amount.h"
#include "idle/CurrencyData.h"
#include "interaction/InteractionController.h"
#include "interaction/ProgressCircleController.h"
#include "military/army/FormationController.h"
#include "military/army/SoldierController.h"
#include "military/army/SpawnSoldierEvent.h"
#include "resources/TradeItemController.h"

namespace crownfield {

// A zone where the player recruits soldiers: while the hero stands in it and the price can be paid, a
// timer runs, and each time it completes the barrack takes the price and adds one soldier. The number of
// soldiers is the soldier currency; the barrack keeps as many living soldier objects as its whole
// amount, made next to the barrack at the nearest walkable point, in its formation and known to the
// battle manager. One that dies lowers the currency. The maximum grows with the captured kingdoms.
//
// The price is paid whole or not at all: the summed demand of each currency must be there before
// anything is taken. The maximum counts the larger of the soldier objects and the currency's whole
// amount, so soldiers paid for but not yet standing (no walkable point yet) count too.
class BarrackController : public InteractionController {
public:
    static constexpr float SPAWN_SEARCH_RADIUS = 1.0f;

    // The soldier currency's data asset.
    const std::shared_ptr<IdleFramework::CurrencyData>& Currency() const { return amount.currencyData; }

    bool IsInteractable() const override { return CanRecruit(); }
    bool HasMaxSoldiers() const;
    bool CanRecruit() const;
    // Pays the price, adds one to the soldier currency and raises onSpawnSoldier; nothing unless
    // CanRecruit. The soldier itself comes from UpdateSoldiers when the currency reports the change.
    void Recruit();
    // Drops destroyed soldiers, makes soldiers up to the currency's whole amount, at most the maximum
    // (when a walkable point lies near the spawn point) and shows the count.
    void UpdateSoldiers();
    SoldierController* SpawnSoldier(const engine::Vector3& position);
    void AddSoldier(SoldierController& soldier);
    void RemoveSoldier(SoldierController& soldier);
    // The trade row shows the price and the result, the icon the soldier currency.
    void UpdateUI();
    void ResetTimer();

    int NumSoldiers() const { return static_cast<int>(soldiers_.size()); }
    const std::vector<engine::Handle<SoldierController>>& Soldiers() const { return soldiers_; }
    // maxSoldiers + maxSoldiersIncreasePerKingdom × the captured kingdoms (rounded, halves to even).
    int CurrentMaxSoldiers() const;
    // How far the timer is towards the next recruitment, 0 to 1.
    float Progress() const;
    float Timer() const { return timer_; }

    // Level settings.
    std::shared_ptr<IdleFramework::CurrencyData> kingdomCurrency;
    // The soldier currency and what one recruitment adds, as the trade row shows it.
    IdleFramework::Amount amount;
    std::vector<IdleFramework::Amount> cost;
    float recruitTime = 1.0f;
    int maxSoldiers = 0;
    int maxSoldiersIncreasePerKingdom = 0;

    void SetSoldierTemplate(SoldierController* soldier) { soldierTemplate_ = soldier; }
    FormationController* Formation() const { return formation_.Get(); }
    void SetFormation(FormationController* formation) { formation_ = formation; }
    void SetSpawnPosition(engine::SceneObject* point) { spawnPosition_ = point; }
    void SetTradeItem(TradeItemController* row) { tradeItem_ = row; }
    engine::ui::Text* CountLabel() const { return countLabel_.Get(); }
    void SetCountLabel(engine::ui::Text* label) { countLabel_ = label; }
    void SetCurrencyIcon(engine::ui::Image* icon) { currencyIcon_ = icon; }
    ProgressCircleController* ProgressCircle() const { return progress_.Get(); }
    void SetProgressCircle(ProgressCircleController* circle) { progress_ = circle; }

    SpawnSoldierEvent onSpawnSoldier;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OnInteractionBegin() override;
    void OnInteraction() override;
    void OnInteractionEnd() override;

private:
    IdleFramework::CurrencyController* SoldierCurrency() const { return amount.Currency(); }
    // Soldiers standing or paid for, whichever is more.
    int CountedSoldiers() const;
    // How many soldier objects should stand: the soldier currency's whole amount, but no more than the
    // maximum (a larger amount is logged once per value).
    int StandingTarget();
    void RefreshProgress();
    void OnSoldierDamage(SoldierController& soldier, const DamageEventArgs& args);
    engine::SceneObject* InterfaceTarget();

    engine::Handle<SoldierController> soldierTemplate_;
    std::vector<engine::Handle<SoldierController>> soldiers_;
    std::vector<engine::ListenerId> soldierListeners_;  // beside soldiers_
    engine::Handle<FormationController> formation_;
    engine::Handle<engine::SceneObject> spawnPosition_;
    engine::Handle<TradeItemController> tradeItem_;
    engine::Handle<engine::ui::Text> countLabel_;
    engine::Handle<engine::ui::Image> currencyIcon_;
    engine::Handle<ProgressCircleController> progress_;
    std::shared_ptr<IdleFramework::CurrencyData> listenedCurrency_;
    engine::ListenerId currencyListener_ = 0;
    float timer_ = 0.0f;
    int reportedSurplus_ = -1;
};

}  // namespace crownfield
