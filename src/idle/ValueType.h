#pragma once

namespace IdleFramework {

// How an upgrade button shows a modifier: as its rounded value, or as the rounded value × 100 with "%".
enum class ValueType {
    Value = 0,
    Percent = 1,
};

}  // namespace IdleFramework
