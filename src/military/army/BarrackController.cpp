/*
 * Turns time spent in the zone into soldiers by way of a currency: the interaction callbacks run a
 * timer, a full timer pays the price and adds one to the soldier currency, and that currency's
 * onInvalidate event leads to UpdateSoldiers, which makes the objects. Death runs the other way: a
 * fatal hit takes the soldier out of the lists, the formation and the battle manager, then lowers
 * the currency. The currency is the record and the objects follow it. soldiers_ and
 * soldierListeners_ share their indices, so an insertion or removal must touch both.
 */
#include "military/army/BarrackController.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/platform/Log.h"
#include "engine/time/Clock.h"
#include "engine/ui/IconLibrary.h"
#include "game/GameManager.h"
#include "idle/CurrencyController.h"
#include "idle/InterfaceManager.h"
#include "military/army/BattleManager.h"
#include "save/SavedEntityImplementation.h"

namespace crownfield {

namespace {

// Null when the world has no GameManager; Recruit then skips the particle animations and still
// trades.
IdleFramework::InterfaceManager* Bar(const engine::World& world) {
    const GameManager* game = engine::SingleInstance<GameManager>::In(world);
    return game != nullptr ? game->InterfaceManager() : nullptr;
}

}  // namespace

// With maxSoldiers 5 and 2 more per kingdom, 2.5 kingdoms round to 2 and give 9, while 3.5 round
// to 4 and give 13. Without a kingdom currency the base maximum stands alone.
int BarrackController::CurrentMaxSoldiers() const {
    const float kingdoms = kingdomCurrency ? kingdomCurrency->Amount() : 0.0f;
    // Halves go to the even neighbour, as the float's own rounding does.
    return maxSoldiers + maxSoldiersIncreasePerKingdom * static_cast<int>(std::nearbyint(kingdoms));
}

int BarrackController::CountedSoldiers() const {
    const float paid = amount.currencyData ? amount.currencyData->Amount() : 0.0f;
    // Handles whose soldier is gone stay in the list until UpdateSoldiers runs, so only live ones
    // are counted here. With 2 alive and 3.7 in the currency the result is 3.
    const int alive = static_cast<int>(std::count_if(soldiers_.begin(), soldiers_.end(),
                                                     [](const auto& soldier) { return soldier.IsAlive(); }));
    return std::max(alive, static_cast<int>(std::floor(paid)));
}

bool BarrackController::HasMaxSoldiers() const {
    const int maximum = CurrentMaxSoldiers();
    return maximum <= 0 || CountedSoldiers() >= maximum;
}

bool BarrackController::CanRecruit() const {
    if (HasMaxSoldiers())
        return false;
    // A currency named twice in the price must hold both parts at once.
    std::map<IdleFramework::CurrencyController*, float> demand;
    for (const IdleFramework::Amount& price : cost) {
        IdleFramework::CurrencyController* currency = price.Currency();
        if (currency == nullptr)
            return false;
        // With 40 held, two entries of 30 and 20 in one currency sum to 50 and are refused, though
        // each alone would pass. An empty price leaves the map empty and counts as payable.
        demand[currency] += price.amount;
    }
    return std::all_of(demand.begin(), demand.end(),
                       [](const auto& entry) { return entry.first->Amount() >= entry.second; });
}

void BarrackController::Recruit() {
    if (!CanRecruit())
        return;
    IdleFramework::InterfaceManager* bar = Bar(GetWorld());
    for (const IdleFramework::Amount& price : cost) {
        IdleFramework::CurrencyController* currency = price.Currency();
        // CanRecruit has just checked the summed demand and that no currency is null, so the
        // result is not tested and the pointer is used directly.
        currency->TryRemoveAmount(price.amount);
        if (bar != nullptr)
            bar->AnimateParticleSpend(*currency, price.amount, GetObject());
    }
    if (IdleFramework::CurrencyController* soldiers = SoldierCurrency()) {
        soldiers->AddAmount(1.0f);
        if (bar != nullptr)
            bar->AnimateParticleGain(*soldiers, 1.0f, GetObject());
    }
    onSpawnSoldier.Invoke();
}

void BarrackController::UpdateSoldiers() {
    // Walks backwards so that an erase does not shift entries still to be visited.
    for (size_t i = soldiers_.size(); i-- > 0;) {
        if (soldiers_[i].IsAlive())
            continue;
        soldiers_.erase(soldiers_.begin() + static_cast<std::ptrdiff_t>(i));
        soldierListeners_.erase(soldierListeners_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    const int target = StandingTarget();
    const engine::SceneObject* spawn = spawnPosition_.Get();
    const auto* navigation = GetWorld().GetServices().Find<engine::navigation::NavigationSystem>();
    engine::Vector3 point;
    if (spawn != nullptr && navigation != nullptr &&
        navigation->Surface().FindNearestPoint(spawn->GetTransform().GetPosition(), SPAWN_SEARCH_RADIUS,
                                               point)) {
        // SpawnSoldier lengthens soldiers_ through AddSoldier, which moves the loop towards its
        // target; a null result, from a missing template, ends it. A target below the present
        // number removes nobody.
        while (NumSoldiers() < target && SpawnSoldier(point) != nullptr) {
        }
    }
    if (engine::ui::Text* label = countLabel_.Get())
        label->SetText(std::to_string(NumSoldiers()) + "/" + std::to_string(CurrentMaxSoldiers()));
}

// A negative amount counts as 0. With 12 in the currency and a maximum of 9, the result is 9 and
// one warning is logged; only the last reported value is remembered, so 13 and then 12 again would
// each log once more.
int BarrackController::StandingTarget() {
    const float paid = amount.currencyData ? amount.currencyData->Amount() : 0.0f;
    const int whole = static_cast<int>(std::floor(std::max(0.0f, paid)));
    // More soldiers than the maximum can only come from an edited record or a developer's grant; standing
    // them all could fill the field with thousands of agents, so the maximum stand and the rest wait.
    const int maximum = std::max(0, CurrentMaxSoldiers());
    if (whole <= maximum)
        return whole;
    if (whole != reportedSurplus_) {
        reportedSurplus_ = whole;
        engine::Log::Warning("[Barrack] '" + GetObject().GetName() + "': the soldier currency holds " +
                             std::to_string(whole) + ", more than the maximum of " + std::to_string(maximum) +
                             "; " + std::to_string(maximum) + " stand");
    }
    return maximum;
}

SoldierController* BarrackController::SpawnSoldier(const engine::Vector3& position) {
    const SoldierController* original = soldierTemplate_.Get();
    if (original == nullptr)
        return nullptr;
    // Made under the barrack, so the recruit belongs to the barrack's scene rather than to whichever
    // scene is active (the loading scene while a saved game comes back, which would take the recruits
    // with it when it goes); then moved to the top, where it stood before.
    engine::SceneObject& copy = GetWorld().Instantiate(original->GetObject(), &GetObject());
    copy.SetParent(nullptr, true);
    // The copied object carries a SoldierController, since the template was reached through one,
    // so the pointer is used without a test.
    auto* soldier = copy.GetComponent<SoldierController>();
    if (auto* health = copy.GetComponent<DamageableCharacter>())
        health->SetIsFriendly(true);
    soldier->Move(position);
    // Recruits come back from the soldier currency after a load; they are never saved themselves.
    if (auto* saved = copy.GetComponent<SavedEntityImplementation>())
        saved->SetIgnore(true);
    // Activation follows the side, the position and the save flag, so a copy of an inactive
    // template has them in place when it wakes.
    copy.SetActive(true);
    AddSoldier(*soldier);
    return soldier;
}

// Adding a soldier already in the list does nothing, so it gets no second listener and is not
// registered twice.
void BarrackController::AddSoldier(SoldierController& soldier) {
    for (const auto& member : soldiers_)
        if (member.Get() == &soldier)
            return;
    DamageableCharacter* health = soldier.GetObject().GetComponent<DamageableCharacter>();
    // The listener keeps a handle instead of the reference, so a call after the soldier is
    // destroyed finds null and does nothing.
    const engine::Handle<SoldierController> handle(&soldier);
    soldierListeners_.push_back(
        health != nullptr
            ? health->OnDamage.AddListener(GetLifetime(),
                                           [this, handle](DamageableCharacter&, const DamageEventArgs& args) {
                                               if (SoldierController* hit = handle.Get())
                                                   OnSoldierDamage(*hit, args);
                                           })
            : 0);
    // A soldier without a DamageableCharacter has stored 0 as its listener id above, which keeps
    // both lists equally long.
    soldiers_.emplace_back(&soldier);
    if (FormationController* formation = formation_.Get())
        formation->AddSoldier(soldier);
    if (BattleManager* battle = BattleManager::In(GetWorld()))
        battle->AddSoldier(soldier);
}

void BarrackController::RemoveSoldier(SoldierController& soldier) {
    for (size_t i = 0; i < soldiers_.size(); ++i) {
        if (soldiers_[i].Get() != &soldier)
            continue;
        // The listener id must be read before the erases below, while index i still belongs to
        // this soldier.
        if (DamageableCharacter* health = soldier.GetObject().GetComponent<DamageableCharacter>())
            health->OnDamage.RemoveListener(soldierListeners_[i]);
        soldiers_.erase(soldiers_.begin() + static_cast<std::ptrdiff_t>(i));
        soldierListeners_.erase(soldierListeners_.begin() + static_cast<std::ptrdiff_t>(i));
        if (FormationController* formation = formation_.Get())
            formation->RemoveSoldier(soldier);
        if (BattleManager* battle = BattleManager::In(GetWorld()))
            battle->RemoveSoldier(soldier);
        return;
    }
}

void BarrackController::OnSoldierDamage(SoldierController& soldier, const DamageEventArgs& args) {
    if (!args.isDead)
        return;
    // Removal comes before the currency drops, because that change can lead back into
    // UpdateSoldiers. With 5 standing and 5 paid for, it then finds 4 against a target of 4 and
    // shows the right count; if the currency holds a surplus, it sees the gap and fills it.
    RemoveSoldier(soldier);
    if (IdleFramework::CurrencyController* soldiers = SoldierCurrency())
        soldiers->SetAmount(std::max(0.0f, soldiers->Amount() - 1.0f));
}

void BarrackController::UpdateUI() {
    if (TradeItemController* row = tradeItem_.Get())
        row->SetValues(cost, amount);
    engine::ui::Image* icon = currencyIcon_.Get();
    const auto* icons = GetWorld().GetServices().Find<engine::ui::IconLibrary>();
    if (icon != nullptr && icons != nullptr && amount.currencyData)
        icon->SetSprite(icons->Find(amount.currencyData->Icon()));
}

float BarrackController::Progress() const {
    // Clamped because the last frame can overshoot: 1.2 seconds of 1 gives 1. A recruitTime of 0
    // or less reads as complete and avoids the division.
    return recruitTime > 0.0f ? std::min(1.0f, timer_ / recruitTime) : 1.0f;
}

void BarrackController::RefreshProgress() {
    if (ProgressCircleController* circle = progress_.Get())
        circle->SetProgress(Progress(), IsInteracting());
}

void BarrackController::ResetTimer() {
    timer_ = 0.0f;
    RefreshProgress();
}

void BarrackController::OnEnable() {
    // Remembers which currency was subscribed to, so OnDisable removes the listener from that same
    // one even if amount has been given another in between.
    listenedCurrency_ = amount.currencyData;
    if (listenedCurrency_)
        currencyListener_ =
            listenedCurrency_->onInvalidate.AddListener(GetLifetime(), [this] { UpdateSoldiers(); });
    UpdateUI();
}

void BarrackController::OnDisable() {
    if (listenedCurrency_)
        listenedCurrency_->onInvalidate.RemoveListener(currencyListener_);
    listenedCurrency_.reset();
}

void BarrackController::Start() {
    // Soldiers are made first so that the formation update already includes them.
    UpdateSoldiers();
    if (FormationController* formation = formation_.Get())
        formation->UpdateFormation(true);
    UpdateUI();
}

void BarrackController::OnInteractionBegin() {
    // The base call goes first, so any state it changes is already in IsInteracting() when
    // ResetTimer refreshes the circle.
    InteractionController::OnInteractionBegin();
    ResetTimer();
}

void BarrackController::OnInteraction() {
    InteractionController::OnInteraction();
    RefreshProgress();
    // While the price or the maximum forbids recruiting, the timer pauses and keeps its value;
    // leaving the zone is what clears it.
    if (!CanRecruit())
        return;
    const auto* clock = GetWorld().GetServices().Find<engine::Clock>();
    // At 0.4 seconds a frame and a recruitTime of 1, the third frame reaches 1.2 and recruits
    // once; the reset drops the extra 0.2. Without a clock the timer does not advance.
    timer_ += clock != nullptr ? clock->GameDeltaTime() : 0.0f;
    if (timer_ < recruitTime)
        return;
    Recruit();
    ResetTimer();
}

void BarrackController::OnInteractionEnd() {
    InteractionController::OnInteractionEnd();
    ResetTimer();
}

}  // namespace crownfield
