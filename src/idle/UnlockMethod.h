#pragma once

namespace IdleFramework {

// When an upgrade with a base upgrade unlocks.
enum class UnlockMethod {
    Level = 0,     // once the base upgrade's current level reaches the upgrade's threshold
    MaxLevel = 1,  // once the base upgrade's current level reaches the base upgrade's own cap
};

}  // namespace IdleFramework
