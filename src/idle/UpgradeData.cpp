/*
 * Mirrors an upgrade's computed levels and prices into the data asset; the parameterless Validate
 * runs last, after all four values have been passed on.
 */
#include "idle/UpgradeData.h"

#include "idle/UpgradeController.h"

namespace IdleFramework {

void UpgradeData::Validate(const UpgradeController& upgrade) {
    TrySetProperty(currentLevel_, upgrade.CurrentLevel());
    TrySetProperty(currentRelativeLevel_, upgrade.CurrentRelativeLevel());
    TrySetProperty(currentBasePrice_, upgrade.CurrentBasePrice());
    TrySetProperty(currentPrice_, upgrade.CurrentPrice());
    Validate();
}

}  // namespace IdleFramework
