#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "storageDialog": the storage popup, one per level: a panel at the bottom of the screen that opens
// while the hero stands at a storage, with the storage's resource and two cards that buy its worker
// upgrades, "Workers" (their number) and "Speed". It dims nothing and leaves the rest of the screen to
// the joystick, so the hero walks off to close it. Goes under a canvas of the interface section.
class StorageDialogBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

// "storageCapacityButton": a card beside the storage popup that buys the next level of one storage's
// capacity, shown while the popup shows that storage (where the player at the storage sees it).
//   storage   the storage entry whose capacity it buys (space "storage"; it must have a capacity)
class StorageCapacityButtonBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
