#pragma once

#include <string>

#include "idle/Amount.h"
#include "ui/onboarding/OnboardingAction.h"

namespace crownfield {

// The tutorial's task of holding an amount of a currency: done once the player holds at least
// `amount` of it. Its name is "Check Currency {amount} {currency title}".
class CheckCurrencyOnboardingAction : public CheckedOnboardingAction {
public:
    IdleFramework::Amount amount;

    std::string Name() const override;

protected:
    bool ConditionMet() const override;
};

}  // namespace crownfield
