#pragma once

#include <string>
#include <string_view>

#include "content/LevelBuildContext.h"
#include "content/LevelNode.h"
#include "idle/IncreaseMethod.h"

namespace engine {
class SceneObject;
}

namespace IdleFramework {
class UpgradeController;
}

namespace crownfield {

// An upgrade of a level entry (a storage's workers, their speed, its capacity) as the level gives it,
// bought with money, saved with the entry's saved object under its prefix ("<prefix>_level"):
//   base           the modifier's value at level 0
//   increase       what each level adds ("value": base + increase × level) or the factor it multiplies
//                  by ("percent": base × increase ^ level; 1.1 is +10 % a level)
//   increaseMethod "value" or "percent"
//   level          the level a new game starts at (default 0, not below 0)
//   price          the first level's price in money (default 50, not negative)
//   priceIncrease  how much dearer each level gets: +50 % a level for 0.5 (default 0.5, not negative)
//   maxLevel       the highest level (default -1: none; 0 is never purchasable)
struct LevelUpgrade {
    float base = 1.0f;
    float increase = 1.0f;
    IdleFramework::IncreaseMethod increaseMethod = IdleFramework::IncreaseMethod::Value;
    int level = 0;
    float price = 50.0f;
    float priceIncrease = 0.5f;
    int maxLevel = -1;

    // Reads the object `field` of `entry` over the defaults in `defaults`; a missing object gives them.
    static LevelUpgrade Read(LevelNode& entry, std::string_view field, const LevelUpgrade& defaults);

    // The upgrade with its main modifier on a new object under `parent`, named `name`; its id and save
    // prefix are `prefix`.
    IdleFramework::UpgradeController& Build(LevelBuildContext& context, engine::SceneObject& parent,
                                            const std::string& name, const std::string& prefix) const;
};

}  // namespace crownfield
