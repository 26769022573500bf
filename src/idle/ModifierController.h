#pragma once

#include <string_view>

#include "idle/IdleEntityController.h"
#include "idle/ModifierType.h"

namespace IdleFramework {

// An entity with one current value that scales or shifts other values (the game speed, prices, the XP
// per level, capacities). Consumers read CurrentModifier or let the modifier transform a value (Apply).
class ModifierController : public IdleEntityController {
public:
    std::string_view EntityType() const override { return "Modifier"; }

    virtual float CurrentModifier() const { return 0.0f; }
    virtual float Apply(float value) const = 0;

protected:
    // `modifier` + value for Add, `modifier` × value otherwise.
    static float ApplyByType(ModifierType type, float modifier, float value) {
        return type == ModifierType::Add ? modifier + value : modifier * value;
    }
};

}  // namespace IdleFramework
