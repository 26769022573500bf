#pragma once

#include "engine/core/Event.h"

namespace IdleFramework {

class UpgradeController;

// Raised after a purchase, once the new level is in effect, with the upgrade.
using UpgradeEvent = engine::Event<UpgradeController&>;

}  // namespace IdleFramework
