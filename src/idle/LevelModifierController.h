#pragma once

#include <string_view>

#include "idle/EventSubscription.h"
#include "idle/GrowthCurve.h"
#include "idle/ModifierController.h"

namespace IdleFramework {

// A modifier that grows with the player's level (the XP needed per level, the level-up reward). It
// recomputes whenever the idle manager announces a change, with the level of that moment.
class LevelModifierController : public ModifierController {
public:
    std::string_view EntityType() const override { return "LevelModifier"; }

    ModifierType Type() const { return type_; }
    void SetType(ModifierType type) { SetProperty(type_, type); }
    float BaseModifier() const { return curve_.baseModifier; }
    void SetBaseModifier(float value) { SetProperty(curve_.baseModifier, value); }
    IncreaseMethod GetIncreaseMethod() const { return curve_.increaseMethod; }
    void SetIncreaseMethod(IncreaseMethod method) { SetProperty(curve_.increaseMethod, method); }
    float ModifierIncrease() const { return curve_.modifierIncrease; }
    void SetModifierIncrease(float value) { SetProperty(curve_.modifierIncrease, value); }
    float MaxModifier() const { return curve_.maxModifier; }
    void SetMaxModifier(float value) { SetProperty(curve_.maxModifier, value); }

    float CurrentModifier() const override { return currentModifier_; }
    float Apply(float value) const override { return ApplyByType(type_, currentModifier_, value); }

    void Validate() override;

protected:
    void Awake() override;

private:
    ModifierType type_ = ModifierType::Multiply;
    GrowthCurve curve_;
    float currentModifier_ = 0.0f;
    EventSubscription<> managerLink_;
};

}  // namespace IdleFramework
