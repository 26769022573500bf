/*
 * Computes a level's value from the curve's settings, then applies the cap.
 */
#include "idle/GrowthCurve.h"

#include <algorithm>
#include <cmath>

namespace IdleFramework {

float GrowthCurve::Evaluate(int level) const {
    const auto steps = static_cast<float>(level);
    float value = 0.0f;
    switch (increaseMethod) {
        case IncreaseMethod::Value:
            value = baseModifier + modifierIncrease * steps;
            break;
        case IncreaseMethod::Percent:
            // Level 0 gives the base itself; base 50 with increase 1.25 gives 62.5 at level 1.
            value = baseModifier * std::pow(modifierIncrease, steps);
            break;
    }
    if (maxModifier >= 0.0f)
        value = std::min(value, maxModifier);
    return value;
}

}  // namespace IdleFramework
