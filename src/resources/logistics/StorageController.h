#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Random.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "idle/Amount.h"
#include "idle/CurrencyData.h"
#include "idle/EventSubscription.h"
#include "idle/UpgradeController.h"
#include "interaction/InteractionController.h"
#include "military/StyleController.h"
#include "military/conquest/KingdomController.h"
#include "resources/logistics/WorkerController.h"
#include "resources/nodes/ResourceController.h"
#include "save/ISavedEntityListener.h"

namespace crownfield {

// A building that gathers one resource (wood, food or iron) for the player. Its workers harvest the
// storage's resource nodes and unload into it, up to its capacity; what it holds is the storage's, not
// yet the player's. While the hero stands in its zone, everything stored goes into the player's
// currency at once, frame by frame, with icons flying to the bar, and a second of real time into a stay
// the storage popup opens with the storage's worker upgrades; leaving closes it (or cancels it). Carts
// empty it too (TransferAvailableAmount).
//
// Three upgrades drive it: the whole part of the worker quantity upgrade's main modifier is the number of
// workers (spawned, never removed, and hidden while that upgrade is at level 0), the worker speed
// upgrade's main modifier is every worker's speed modifier, and the capacity upgrade's main modifier,
// rounded, is the capacity (no capacity upgrade: unlimited).
//
// Saved: "storage_amount", the stored quantity, marked dirty at every change of it (a cart's delivery
// too). Workers are painted in the storage's kingdom's style (the player's once that style is captured)
// and handed to the kingdom, which repaints them when it is captured.
class StorageController : public InteractionController, public ISavedEntityListener {
public:
    static constexpr const char* STORAGE_AMOUNT_KEY = "storage_amount";
    // How far from the spawn point a walkable point is searched for new workers.
    static constexpr float SPAWN_SEARCH_RADIUS = 1.0f;
    // Deliveries spread over a disc of this radius around the store point.
    static constexpr float STORE_SPREAD = 2.0f;
    // Real seconds into a stay before the popup opens.
    static constexpr float POPUP_DELAY_SECONDS = 1.0f;
    // The capacity of a storage without a capacity upgrade.
    static constexpr float UNLIMITED = -1.0f;

    bool IsInteractable() const override { return true; }

    // The stored resource: its currency and the quantity held.
    const std::shared_ptr<IdleFramework::CurrencyData>& Currency() const { return amount.currencyData; }
    float StoredAmount() const { return amount.amount; }
    // The capacity upgrade's main modifier to the nearest whole number (halves to even); UNLIMITED
    // without a capacity upgrade.
    float Capacity() const;

    // The nodes the workers harvest, and the cursor that takes them in turn (-1 before the first).
    const std::vector<engine::Handle<ResourceController>>& Resources() const { return resources_; }
    void AddResource(ResourceController& node) { resources_.emplace_back(&node); }
    int ResourceIndex() const { return resourceIndex_; }
    void SetResourceIndex(int index) { resourceIndex_ = index; }

    // Where workers unload and carts call: the store point (the storage's own position without one).
    engine::Vector3 StorePosition() const;
    // A point for `worker` to unload at: the store point plus a random offset on the ground, within
    // STORE_SPREAD.
    engine::Vector3 GetStorePosition(const WorkerController& worker);

    // Stores what fits of `quantity` and returns the rest. The currency is not consulted: a storage
    // holds only its own resource.
    float AddAvailableAmount(const std::shared_ptr<IdleFramework::CurrencyData>& currency, float quantity);
    // Whether anything more fits: unlimited, or below the capacity.
    bool CanAddAnyAmount() const;
    // Moves everything stored into the player's currency.
    void TransferAvailableAmount();

    // Adds workers up to the count the quantity upgrade gives, at the walkable point within
    // SPAWN_SEARCH_RADIUS of the spawn point; none when there is no such point (the next upgrade tries
    // again). Workers are never removed.
    void UpdateWorkers();
    // A worker from the template at `position`, under this storage, with its storage, currency and speed
    // modifier, painted and handed to the kingdom; nothing without a template.
    WorkerController* SpawnWorker(const engine::Vector3& position);
    const std::vector<engine::Handle<WorkerController>>& Workers() const { return workers_; }
    // The whole part of the worker quantity upgrade's main modifier; 0 without the upgrade.
    int WorkerCount() const;
    // Whether the workers are shown: the worker quantity upgrade's level is above 0.
    bool WorkersShown() const;

    // Listened to on all three upgrades: the effect, then more workers if the count grew.
    void OnUpgrade(IdleFramework::UpgradeController& upgrade);

    // The level's settings. Upgrades and the template are set before the storage is created.
    IdleFramework::UpgradeController* WorkerQuantityUpgrade() const { return workerQuantityUpgrade_.Get(); }
    void SetWorkerQuantityUpgrade(IdleFramework::UpgradeController* upgrade) {
        workerQuantityUpgrade_ = upgrade;
    }
    IdleFramework::UpgradeController* WorkerSpeedUpgrade() const { return workerSpeedUpgrade_.Get(); }
    void SetWorkerSpeedUpgrade(IdleFramework::UpgradeController* upgrade) { workerSpeedUpgrade_ = upgrade; }
    IdleFramework::UpgradeController* CapacityUpgrade() const { return capacityUpgrade_.Get(); }
    void SetCapacityUpgrade(IdleFramework::UpgradeController* upgrade) { capacityUpgrade_ = upgrade; }
    void SetWorkerTemplate(WorkerController* worker) { workerTemplate_ = worker; }
    engine::ui::Image* Icon() const { return icon_.Get(); }
    void SetIcon(engine::ui::Image* icon) { icon_ = icon; }
    engine::ui::Text* CurrencyLabel() const { return currencyLabel_.Get(); }
    void SetCurrencyLabel(engine::ui::Text* label) { currencyLabel_ = label; }
    void SetStorePoint(engine::SceneObject* point) { storePosition_ = point; }
    void SetWorkerSpawnPosition(engine::SceneObject* point) { workerSpawnPosition_ = point; }
    // Shown (a copy under the storage) at every upgrade.
    void SetUpgradeFxTemplate(engine::SceneObject* effect) { upgradeFxTemplate_ = effect; }
    // The kingdom the storage belongs to; none for the player's own land.
    KingdomController* Kingdom() const { return kingdom_.Get(); }
    void SetKingdom(KingdomController* kingdom) { kingdom_ = kingdom; }
    // The style of the storage's kingdom: the nearest StyleController above the storage, found at
    // creation.
    StyleController* Style() const { return style_.Get(); }

    // Whether the popup was asked for during the current stay.
    bool PopupRequested() const { return showPopup_; }

    // The stored quantity; a change marks the save dirty.
    IdleFramework::Amount amount;

    void SaveState(SavedEntityData& entry) override;
    void LoadSavedState(SavedEntityData& entry) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnInteraction() override;
    void OnInteractionEnd() override;

private:
    void SetStored(float quantity);
    void ListenToUpgrade(IdleFramework::UpgradeController* upgrade,
                         IdleFramework::EventSubscription<IdleFramework::UpgradeController&>& link);
    void ShowIcon();
    void ShowLabel();
    void ShowWorkers();
    void PaintWorker(WorkerController& worker);
    void RequestPopup();
    engine::Random& SceneRandom();

    engine::Handle<IdleFramework::UpgradeController> workerQuantityUpgrade_;
    engine::Handle<IdleFramework::UpgradeController> workerSpeedUpgrade_;
    engine::Handle<IdleFramework::UpgradeController> capacityUpgrade_;
    IdleFramework::EventSubscription<IdleFramework::UpgradeController&> quantityLink_;
    IdleFramework::EventSubscription<IdleFramework::UpgradeController&> speedLink_;
    IdleFramework::EventSubscription<IdleFramework::UpgradeController&> capacityLink_;
    engine::Handle<WorkerController> workerTemplate_;
    std::vector<engine::Handle<WorkerController>> workers_;
    std::vector<engine::Handle<ResourceController>> resources_;
    engine::Handle<engine::ui::Image> icon_;
    engine::Handle<engine::ui::Text> currencyLabel_;
    engine::Handle<engine::SceneObject> storePosition_;
    engine::Handle<engine::SceneObject> workerSpawnPosition_;
    engine::Handle<engine::SceneObject> upgradeFxTemplate_;
    engine::Handle<KingdomController> kingdom_;
    engine::Handle<StyleController> style_;
    engine::TweenHandle openPopupDelay_;
    engine::Random ownRandom_;
    int resourceIndex_ = -1;
    bool showPopup_ = false;
};

}  // namespace crownfield
