#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// Kind "playerUpgrades", a child of the `levelUpDialog`: the hero's walking-speed and capture-speed
// upgrades (each an upgrade with its modifier, saved as "upgrade:<id>") and one row of the dialog for
// each, with the button that buys a level.
class PlayerUpgradesBuilder : public PrefabBuilder {
public:
    static constexpr const char* kSavePrefix = "upgrade";

    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
