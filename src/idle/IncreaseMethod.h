#pragma once

namespace IdleFramework {

// How a value grows with a level.
enum class IncreaseMethod {
    Value = 0,    // linear: base + increase × level
    Percent = 1,  // geometric: the increase is a factor per level (or, for prices, 1 + increase)
};

}  // namespace IdleFramework
