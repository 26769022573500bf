/*
 * Applies a value and a type that are set directly; there is no level and no Validate override, so
 * CurrentModifier returns what was stored.
 */
#pragma once

#include <string_view>

#include "idle/ModifierController.h"

namespace IdleFramework {

// A modifier with a constant value.
class StaticModifierController : public ModifierController {
public:
    std::string_view EntityType() const override { return "StaticModifier"; }

    float CurrentModifier() const override { return modifier_; }
    void SetModifier(float modifier) { SetProperty(modifier_, modifier); }
    ModifierType Type() const { return type_; }
    void SetType(ModifierType type) { SetProperty(type_, type); }

    float Apply(float value) const override { return ApplyByType(type_, modifier_, value); }

private:
    // With Multiply, 1 leaves values unchanged; with Add it turns 5 into 6.
    float modifier_ = 1.0f;
    ModifierType type_ = ModifierType::Multiply;
};

}  // namespace IdleFramework
