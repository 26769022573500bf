/*
 * Turns the state of each storage into intents: a Harvest to fetch its stock, an Advance to stand
 * in its zone for an upgrade, and a Tap on the upgrade's button. The Tap depends on an earlier
 * round, since it is proposed only while the player pursues the Advance to that same storage.
 * AtStorage fills in the place for both zone intents, and the callers add progress and label.
 * Observe compares levels and stock with what it stored in earlier rounds, so a change shows only
 * from its second call on.
 */
#include "autoplay/StoragePlanner.h"

#include <algorithm>

#include "autoplay/MiningPlanner.h"
#include "autoplay/ZonePlace.h"
#include "engine/core/SingleInstance.h"
#include "resources/logistics/StorageCapacityUpgradeButton.h"
#include "resources/logistics/StorageController.h"
#include "resources/logistics/StoragePopup.h"
#include "resources/logistics/WorkerController.h"
#include "resources/logistics/WorkerUpgradeButton.h"

namespace crownfield {

namespace {

std::string Name(const StorageController& storage) {
    return (storage.Currency() ? storage.Currency()->Id() : std::string("the")) + " storage";
}

// The sum of the three upgrade levels, a missing upgrade counting as 0: levels 2 and 1 without a
// capacity upgrade give 3.
int Levels(const StorageController& storage) {
    int levels = 0;
    for (const IdleFramework::UpgradeController* upgrade :
         {storage.WorkerQuantityUpgrade(), storage.WorkerSpeedUpgrade(), storage.CapacityUpgrade()})
        levels += upgrade != nullptr ? upgrade->Level() : 0;
    return levels;
}

// A negative capacity never counts as full, and neither does an empty storage, even when its
// capacity is 0.
bool Full(const StorageController& storage) {
    const float capacity = storage.Capacity();
    return capacity >= 0.0f && storage.StoredAmount() >= capacity && storage.StoredAmount() > 0.0f;
}

// Being full is enough by itself, so a storage with room for 6 is worth the walk at 6, below
// WORTH_EMPTYING.
bool WorthEmptying(const StorageController& storage) {
    return storage.StoredAmount() >= StoragePlanner::WORTH_EMPTYING || Full(storage);
}

// Standing in the zone of `storage`, as a zone intent of `kind` with `cost`.
std::optional<Intent> AtStorage(const PlayView& view, StorageController& storage, IntentKind kind,
                                float cost) {
    // Without a place to stand near the zone there is no intent, and both callers then propose no
    // walk to this storage.
    const std::optional<engine::Vector3> stand = ZonePlace::Standing(view, storage.GetObject());
    if (!stand)
        return std::nullopt;
    Intent intent;
    intent.kind = kind;
    intent.cost = cost;
    intent.target = &storage.GetObject();
    intent.destination = *stand;
    intent.zoneCentre = storage.GetTransform().GetPosition();
    intent.zoneRadius = ZonePlace::Radius(storage.GetObject());
    intent.arrivalRadius = 0.8f;
    return intent;
}

}  // namespace

// Only upgrades that can be bought now compete. The comparison is strict, so at equal prices the
// earlier one in the list wins: worker quantity, then worker speed, then capacity.
IdleFramework::UpgradeController* StoragePlanner::CheapestUpgrade(const StorageController& storage) {
    IdleFramework::UpgradeController* cheapest = nullptr;
    for (IdleFramework::UpgradeController* upgrade :
         {storage.WorkerQuantityUpgrade(), storage.WorkerSpeedUpgrade(), storage.CapacityUpgrade()}) {
        if (upgrade != nullptr && upgrade->CanUpgrade() &&
            (cheapest == nullptr || upgrade->CurrentPrice() < cheapest->CurrentPrice()))
            cheapest = upgrade;
    }
    return cheapest;
}

std::unordered_set<const CollectibleController*> StoragePlanner::WorkersPieces(const PlayView& view) {
    std::unordered_set<const CollectibleController*> pieces;
    // Pieces a worker still lists but whose object is gone give null and are left out. The set
    // holds plain pointers, so it is meant for use within the round.
    for (const WorkerController* worker : view.Objects<WorkerController>())
        for (const auto& piece : worker->AwaitedPieces())
            if (const CollectibleController* awaited = piece.Get())
                pieces.insert(awaited);
    return pieces;
}

engine::ui::Button* StoragePlanner::ButtonFor(const PlayView& view,
                                              const IdleFramework::UpgradeController& upgrade) {
    // Buttons are matched by the identity of the upgrade object, not by its title or kind, so the
    // button of another storage's upgrade is not taken.
    for (const WorkerUpgradeButton* button : view.Objects<WorkerUpgradeButton>())
        if (button->Upgrade() == &upgrade)
            return button->GetButton();
    for (const StorageCapacityUpgradeButton* button : view.Objects<StorageCapacityUpgradeButton>())
        if (button->Upgrade() == &upgrade)
            return button->GetButton();
    return nullptr;
}

void StoragePlanner::Propose(const PlayView& view, std::vector<Intent>& intents) {
    for (StorageController* storage : view.Objects<StorageController>()) {
        ProposeEmptying(view, *storage, intents);
        ProposeUpgrade(view, *storage, intents);
    }
}

void StoragePlanner::ProposeEmptying(const PlayView& view, StorageController& storage,
                                     std::vector<Intent>& intents) const {
    if (!WorthEmptying(storage))
        return;
    // Fetching a storage's stock is gathering, as mining is: it weighs against the zones by the walk and
    // comes after what advances the game. A full storage, whose workers stand idle, counts as much nearer
    // as a zone of a wanted currency does; otherwise mining what is wanted (which earns XP) comes first.
    const float distance = PlayView::FlatDistance(view.HeroPosition(), storage.GetTransform().GetPosition());
    const float cost = Full(storage) ? distance * MiningPlanner::WANTED_FACTOR : distance;
    std::optional<Intent> intent = AtStorage(view, storage, IntentKind::Harvest, cost);
    if (!intent)
        return;
    // The stock at the time of the proposal serves as progress: here it is the fall of the number,
    // not its rise, that shows the storage being emptied.
    intent->progress = storage.StoredAmount();
    intent->label = "empty the " + Name(storage);
    intents.push_back(std::move(*intent));
}

// The walk to the storage is the advance; the tap follows once the player stands there for it and the
// popup shows the storage, faded in, as a person would read it before tapping.
void StoragePlanner::ProposeUpgrade(const PlayView& view, StorageController& storage,
                                    std::vector<Intent>& intents) const {
    // The upgrade is chosen anew in each round, so after a purchase the next tap may go to a
    // different button.
    IdleFramework::UpgradeController* upgrade = CheapestUpgrade(storage);
    if (upgrade == nullptr)
        return;
    const Intent* pursued = view.Pursued();
    const StoragePopup* popup = engine::SingleInstance<StoragePopup>::In(view.World());
    // The popup must be this storage's own and fully faded in. While it still fades, or shows
    // another storage, only the walk is proposed.
    if (pursued != nullptr && pursued->kind == IntentKind::Advance &&
        pursued->target.Get() == &storage.GetObject() && popup != nullptr && popup->IsShown() &&
        !popup->IsFading() && popup->Storage() == &storage) {
        // TapPoint serves only as a test here; the intent carries the button, not the point. A
        // covered or disabled button gives no tap this round.
        if (engine::ui::Button* button = ButtonFor(view, *upgrade);
            button != nullptr && view.TapPoint(*button)) {
            Intent tap;
            tap.kind = IntentKind::Tap;
            tap.button = button;
            tap.target = &button->GetObject();
            tap.label = "buy " + upgrade->Title() + " at the " + Name(storage);
            intents.push_back(std::move(tap));
        }
    }
    // The Advance is proposed beside the Tap as well, so the stay in the zone remains among the
    // choices while the button is tapped.
    std::optional<Intent> intent = AtStorage(view, storage, IntentKind::Advance, upgrade->CurrentPrice());
    if (!intent)
        return;
    // The level sum is the progress: buying any of the three upgrades raises it, say from 3 to 4.
    intent->progress = static_cast<float>(Levels(storage));
    intent->label = "upgrade the " + Name(storage);
    intents.push_back(std::move(*intent));
}

void StoragePlanner::Observe(const PlayView& view, MilestoneLog& milestones) {
    float stock = 0.0f;
    for (const StorageController* storage : view.World().FindObjectsOfType<StorageController>(true)) {
        stock += storage->StoredAmount();
        // The first sight of a storage stores its levels, and later calls keep that value. A
        // storage first seen at level sum 2 therefore notes an upgrade at 3, not at 2.
        const auto [known, added] = startingLevels_.try_emplace(storage, Levels(*storage));
        if (!added && Levels(*storage) > known->second)
            milestones.Reach("first storage upgrade", view.GameTime());
    }
    // Stock is summed over the storages, and a total falling from 30 to 18 means some was taken.
    // The starting value of -1 keeps the first call from comparing with nothing.
    if (lastStock_ >= 0.0f && stock < lastStock_)
        milestones.Reach("first stock taken", view.GameTime());
    lastStock_ = stock;
}

void StoragePlanner::Count(const PlayView& view, std::vector<PacingCount>& counts) const {
    int workers = 0;
    // Workers count only where the storage shows them; otherwise it adds 0.
    for (const StorageController* storage : view.World().FindObjectsOfType<StorageController>(true))
        workers += storage->WorkersShown() ? static_cast<int>(storage->Workers().size()) : 0;
    counts.push_back({"workers", static_cast<double>(workers)});
}

}  // namespace crownfield
