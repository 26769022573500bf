#pragma once

#include "idle/IncreaseMethod.h"

namespace IdleFramework {

// A value that grows with an integer level, shared by the level and upgrade modifiers:
// Value: base + increase × level; Percent: base × increase ^ level (an increase of 1.1 is +10 % a level,
// 0.1 would shrink the value); any other method gives 0. A cap of 0 or more limits the result; a
// negative cap means none.
struct GrowthCurve {
    float baseModifier = 1.0f;
    IncreaseMethod increaseMethod = IncreaseMethod::Value;
    float modifierIncrease = 0.1f;
    float maxModifier = -1.0f;

    float Evaluate(int level) const;
};

}  // namespace IdleFramework
