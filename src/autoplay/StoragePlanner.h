#pragma once

#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "autoplay/Planner.h"

namespace engine::ui {
class Button;
}

namespace IdleFramework {
class UpgradeController;
}

namespace crownfield {

class CollectibleController;
class StorageController;

// Storages: empties each storage on open land once its stock is worth the walk (WORTH_EMPTYING, or a
// full store), weighed as a harvest by the walk to it (a full store as near as a wanted harvest), and buys a
// storage's cheapest affordable upgrade (more workers, faster workers, more room) when that is the cheapest
// affordable advance: the player walks into the storage's zone (an advance costing the upgrade's price) and,
// once the popup shows that storage there, taps the upgrade's button. Notes the first stock taken and the
// first upgrade bought.
class StoragePlanner : public Planner {
public:
    static constexpr float WORTH_EMPTYING = 10.0f;

    void Propose(const PlayView& view, std::vector<Intent>& intents) override;
    void Observe(const PlayView& view, MilestoneLog& milestones) override;
    void Count(const PlayView& view, std::vector<PacingCount>& counts) const override;

    // The storage's upgrade that can be bought now at the lowest price; nothing when none can.
    static IdleFramework::UpgradeController* CheapestUpgrade(const StorageController& storage);
    // The pieces the workers' strikes threw out that are still to fly to their workers: not the hero's to
    // fetch.
    static std::unordered_set<const CollectibleController*> WorkersPieces(const PlayView& view);
    // The interface button that buys `upgrade` (in the popup or beside it); nothing when there is none.
    static engine::ui::Button* ButtonFor(const PlayView& view,
                                         const IdleFramework::UpgradeController& upgrade);

private:
    void ProposeEmptying(const PlayView& view, StorageController& storage,
                         std::vector<Intent>& intents) const;
    void ProposeUpgrade(const PlayView& view, StorageController& storage, std::vector<Intent>& intents) const;

    // The whole levels of every storage's upgrades when first seen, and whether any stock was taken.
    std::map<const StorageController*, int> startingLevels_;
    float lastStock_ = -1.0f;
};

}  // namespace crownfield
