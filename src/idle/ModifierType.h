#pragma once

namespace IdleFramework {

// What a modifier's Apply does with the value it is given.
enum class ModifierType {
    Multiply = 0,
    Add = 1,
};

}  // namespace IdleFramework
