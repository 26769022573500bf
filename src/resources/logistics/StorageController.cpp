/*
 * Keeps a storage's stock, its workers and the hero's visits in step. Goods enter through
 * AddAvailableAmount and leave through TransferAvailableAmount, both by way of SetStored, which
 * marks the save; only loading writes the stock directly. Awake subscribes to the upgrades before
 * Start makes the first workers, and both OnUpgrade and Update top up their number later.
 * OnInteraction and OnInteractionEnd share the popup flag and its delay, which together describe
 * one stay in the zone.
 */
#include "resources/logistics/StorageController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/platform/NumberText.h"
#include "engine/tween/DelayedCall.h"
#include "engine/ui/IconLibrary.h"
#include "game/GameManager.h"
#include "idle/CurrencyController.h"
#include "idle/InterfaceManager.h"
#include "idle/UpgradeModifierController.h"
#include "military/conquest/KingdomController.h"
#include "resources/logistics/StoragePopup.h"
#include "resources/logistics/WorkerController.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"

namespace crownfield {

namespace {

using GameSave = SaveManager<SaveData>;

// Null stands for a missing upgrade as well as for an upgrade without a main modifier; a caller
// that must tell them apart, as Capacity does, checks the upgrade itself.
const IdleFramework::ModifierController* MainModifierOf(const IdleFramework::UpgradeController* upgrade) {
    return upgrade != nullptr ? upgrade->MainModifier() : nullptr;
}

// A number in its shortest general form: 12, 12.5, 0.25.
std::string ShortNumber(float value) {
    char text[32];
    const auto written = engine::WriteShortest(text, text + sizeof(text), value);
    return std::string(text, written.ptr);
}

}  // namespace

// Each upgrade handle is read once here, so an upgrade assigned afterwards would not be heard,
// although Capacity and WorkerCount would still use its value.
void StorageController::Awake() {
    style_ = GetObject().GetComponentInParent<StyleController>();
    GameSave::AddListener(this);
    ListenToUpgrade(workerQuantityUpgrade_.Get(), quantityLink_);
    ListenToUpgrade(workerSpeedUpgrade_.Get(), speedLink_);
    ListenToUpgrade(capacityUpgrade_.Get(), capacityLink_);
    ShowIcon();
}

void StorageController::ListenToUpgrade(
    IdleFramework::UpgradeController* upgrade,
    IdleFramework::EventSubscription<IdleFramework::UpgradeController&>& link) {
    if (upgrade == nullptr)
        return;
    // The handler captures this, so the subscription must not outlast the storage; its lifetime is
    // passed along with the upgrade's.
    link.Subscribe(upgrade->onUpgrade, upgrade->GetLifetime(), GetLifetime(),
                   [this](IdleFramework::UpgradeController& bought) { OnUpgrade(bought); });
}

void StorageController::Start() {
    UpdateWorkers();
}

void StorageController::Update() {
    InteractionController::Update();
    // Workers that found no walkable point yet (the storage's land still closed at the start) come as
    // soon as there is one.
    if (static_cast<int>(workers_.size()) < WorkerCount())
        UpdateWorkers();
    ShowLabel();
    ShowWorkers();
}

// A missing upgrade means unlimited, but an upgrade without a main modifier means 0, so nothing
// fits. A modifier of 62.5 gives 62 and one of 63.5 gives 64.
float StorageController::Capacity() const {
    const IdleFramework::ModifierController* modifier = MainModifierOf(capacityUpgrade_.Get());
    if (capacityUpgrade_.Get() == nullptr)
        return UNLIMITED;
    // Halves go to the even neighbour, as the float's own rounding does.
    return modifier != nullptr ? std::nearbyint(modifier->CurrentModifier()) : 0.0f;
}

int StorageController::WorkerCount() const {
    const IdleFramework::ModifierController* modifier = MainModifierOf(workerQuantityUpgrade_.Get());
    if (modifier == nullptr)
        return 0;
    // A negative modifier is raised to 0 before the cut, so the count cannot drop below zero; 2.9
    // gives 2 workers.
    return static_cast<int>(std::floor(std::max(0.0f, modifier->CurrentModifier())));
}

bool StorageController::WorkersShown() const {
    const IdleFramework::UpgradeController* upgrade = workerQuantityUpgrade_.Get();
    return upgrade != nullptr && upgrade->CurrentLevel() > 0;
}

engine::Vector3 StorageController::StorePosition() const {
    const engine::SceneObject* point = storePosition_.Get();
    return point != nullptr ? point->GetTransform().GetPosition() : GetTransform().GetPosition();
}

engine::Vector3 StorageController::GetStorePosition(const WorkerController& /*worker*/) {
    // Only x and z are used, which keeps the point at the store point's height: an offset of (0.5,
    // 0.7, -0.25) moves it by (1, 0, -0.5).
    const engine::Vector3 offset = SceneRandom().InsideUnitSphere();
    return StorePosition() + engine::Vector3{STORE_SPREAD * offset.x, 0.0f, STORE_SPREAD * offset.z};
}

engine::Random& StorageController::SceneRandom() {
    engine::Scene* scene = GetObject().GetScene();
    return scene != nullptr ? scene->GetRandom() : ownRandom_;
}

float StorageController::AddAvailableAmount(const std::shared_ptr<IdleFramework::CurrencyData>& /*currency*/,
                                            float quantity) {
    float taken = quantity;
    const float capacity = Capacity();
    // A negative capacity skips the limit. With capacity 50, stock 45 and a load of 8, 5 are taken
    // and 3 returned. With stock 60 the room is held at 0 and all 8 come back; without that floor,
    // 10 would be taken out of the stock. A loaded stock can be above the capacity, so the case is
    // real.
    if (capacity >= 0.0f)
        taken = std::min(quantity, std::max(0.0f, capacity - amount.amount));
    SetStored(amount.amount + taken);
    return quantity - taken;
}

bool StorageController::CanAddAnyAmount() const {
    const float capacity = Capacity();
    return capacity < 0.0f || capacity - amount.amount > 0.0f;
}

void StorageController::TransferAvailableAmount() {
    // The negated comparison turns away NaN as well as zero and negative stock.
    if (!(amount.amount > 0.0f))
        return;
    IdleFramework::CurrencyController* currency = amount.Currency();
    if (currency == nullptr)
        return;
    // The currency is credited first because SetStored clears the very quantity being paid.
    // Without a currency the stock stays where it is.
    currency->AddAmount(amount.amount);
    SetStored(0.0f);
}

// Every change of the stock is marked, a cart's delivery as much as a deposit: a delivery that was not
// saved would be paid out again from the old stock after a restart.
void StorageController::SetStored(float quantity) {
    // An unchanged stock leaves the save unmarked, so workers calling at a full storage cause no
    // saving.
    if (quantity == amount.amount)
        return;
    amount.amount = quantity;
    GameSave::SetDirty(this);
}

void StorageController::OnInteraction() {
    InteractionController::OnInteraction();
    if (amount.amount > 0.0f) {
        const GameManager* game = engine::SingleInstance<GameManager>::In(GetWorld());
        IdleFramework::InterfaceManager* bar = game != nullptr ? game->InterfaceManager() : nullptr;
        const IdleFramework::CurrencyController* currency = amount.Currency();
        // The icons must start before the transfer, which sets the amount they are given to 0.
        if (bar != nullptr && currency != nullptr)
            bar->AnimateParticleGain(*currency, amount.amount, GetObject());
        TransferAvailableAmount();
    }
    // The flag lets one request through per stay; without it, each further call would start
    // another delay. While there is no popup the flag stays down, so one that appears during the
    // stay is still asked for.
    if (!showPopup_ && engine::SingleInstance<StoragePopup>::In(GetWorld()) != nullptr)
        RequestPopup();
}

// A StoragePopup must exist in the world: OnInteraction checks for it, and the pointer is used
// here without another test.
void StorageController::RequestPopup() {
    showPopup_ = true;
    StoragePopup* popup = engine::SingleInstance<StoragePopup>::In(GetWorld());
    // The popup is bound to this storage before the delay, not when it opens, so OnInteractionEnd
    // recognises it as this storage's during the wait too.
    popup->SetStorage(this);
    // The popup may be destroyed during the delay, so the callback holds a handle and not the
    // pointer.
    const engine::Handle<StoragePopup> shown(popup);
    openPopupDelay_ = engine::DelayedCall(
                          POPUP_DELAY_SECONDS,
                          [shown] {
                              if (StoragePopup* alive = shown.Get())
                                  alive->Show();
                          },
                          /*ignoreTimeScale=*/true)
                          .SetLink(GetLifetime());
}

// The popup closes only when it still shows this storage: a hero that walks from one storage straight
// into the next may be taken in by the next before it is let go by this one.
void StorageController::OnInteractionEnd() {
    InteractionController::OnInteractionEnd();
    if (StoragePopup* popup = engine::SingleInstance<StoragePopup>::In(GetWorld());
        popup != nullptr && popup->Storage() == this)
        popup->Hide();
    showPopup_ = false;
    // A stay shorter than the delay ends here with the popup still pending; without the kill it
    // would open after the hero had left.
    openPopupDelay_.Kill();
    openPopupDelay_ = {};
}

void StorageController::UpdateWorkers() {
    const int wanted = WorkerCount();
    // The list keeps the handles of destroyed workers, so they still count and are not replaced.
    if (static_cast<int>(workers_.size()) >= wanted)
        return;
    const engine::SceneObject* spawn = workerSpawnPosition_.Get();
    const auto* navigation = GetWorld().GetServices().Find<engine::navigation::NavigationSystem>();
    engine::Vector3 point;
    const engine::Vector3 around =
        spawn != nullptr ? spawn->GetTransform().GetPosition() : GetTransform().GetPosition();
    if (navigation == nullptr || !navigation->Surface().FindNearestPoint(around, SPAWN_SEARCH_RADIUS, point))
        return;
    // With 1 worker and 3 wanted, two more start at the same point. The null test ends the loop
    // when there is no template; the count alone would never be reached.
    while (static_cast<int>(workers_.size()) < wanted && SpawnWorker(point) != nullptr) {
    }
}

WorkerController* StorageController::SpawnWorker(const engine::Vector3& position) {
    const WorkerController* original = workerTemplate_.Get();
    if (original == nullptr)
        return nullptr;
    engine::SceneObject& copy =
        GetWorld().Instantiate(original->GetObject(), position, engine::Quaternion::Identity(), &GetObject());
    // The template was reached through its WorkerController, so the copy has one too and the
    // result is not tested.
    auto* worker = copy.GetComponent<WorkerController>();
    worker->SetStorage(this);
    worker->SetCurrency(amount.currencyData);
    // MainModifierOf returns a const pointer for the code that only reads, while the worker takes
    // a mutable one. It is null without a speed upgrade.
    worker->SetSpeedModifier(
        const_cast<IdleFramework::ModifierController*>(MainModifierOf(workerSpeedUpgrade_.Get())));
    worker->Move(position);
    workers_.emplace_back(worker);
    PaintWorker(*worker);
    // With a base quantity of 1, a worker already exists at level 0 but stays inactive;
    // ShowWorkers turns it on once the first level is bought.
    copy.SetActive(WorkersShown());
    return worker;
}

void StorageController::PaintWorker(WorkerController& worker) {
    StyleController* looks = worker.GetObject().GetComponent<StyleController>();
    if (looks == nullptr)
        return;
    const StyleController* own = style_.Get();
    const GameManager* game = engine::SingleInstance<GameManager>::In(GetWorld());
    // A worker made after the capture has missed the kingdom's repaint, so it takes the player's
    // style here. If there is no main style, the storage's own style is used even when captured.
    if (own != nullptr && own->Captured() && game != nullptr && game->MainStyle())
        looks->Apply(game->MainStyle());
    else if (own != nullptr && own->GetStyleData())
        looks->Apply(own->GetStyleData());
    if (KingdomController* kingdom = kingdom_.Get())
        kingdom->AddPaintOnCapture(*looks);
}

void StorageController::OnUpgrade(IdleFramework::UpgradeController& /*upgrade*/) {
    if (const engine::SceneObject* effect = upgradeFxTemplate_.Get()) {
        engine::SceneObject& shown = GetWorld().Instantiate(*effect, &GetObject());
        shown.SetActive(true);
    }
    // Speed and capacity purchases arrive here too; they leave the wanted count alone, so this
    // normally returns at once.
    UpdateWorkers();
}

// Called only from Awake, so a currency set later does not change the icon.
void StorageController::ShowIcon() {
    engine::ui::Image* icon = icon_.Get();
    const auto* icons = GetWorld().GetServices().Find<engine::ui::IconLibrary>();
    if (icon != nullptr && icons != nullptr && amount.currencyData)
        icon->SetSprite(icons->Find(amount.currencyData->Icon()));
}

void StorageController::ShowLabel() {
    engine::ui::Text* label = currencyLabel_.Get();
    if (label == nullptr)
        return;
    const float capacity = Capacity();
    // A stock of 12.5 reads "12.5/50" with capacity 50 and just "12.5" when unlimited.
    if (capacity >= 0.0f)
        label->SetText(ShortNumber(amount.amount) + "/" + ShortNumber(capacity));
    else
        label->SetText(ShortNumber(amount.amount));
}

void StorageController::ShowWorkers() {
    const bool shown = WorkersShown();
    for (const auto& worker : workers_)
        if (WorkerController* alive = worker.Get())
            alive->GetObject().SetActive(shown);
}

void StorageController::SaveState(SavedEntityData& entry) {
    entry.SetValue(STORAGE_AMOUNT_KEY, amount.amount);
}

void StorageController::LoadSavedState(SavedEntityData& entry) {
    // The current amount is the fallback, which keeps the starting stock when nothing was saved.
    // The capacity is not a bound here.
    amount.amount =
        entry.GetValueWithin(STORAGE_AMOUNT_KEY, amount.amount, 0.0f, std::numeric_limits<float>::max());
    // The assignment above bypasses SetStored, so the mark is made here.
    GameSave::SetDirty(this);
}

}  // namespace crownfield
