/*
 * Compares the player's holding of one currency with a required amount; the base class repeats the
 * test until it holds.
 */
#include "ui/onboarding/CheckCurrencyOnboardingAction.h"

#include "engine/platform/NumberText.h"
#include "idle/CurrencyController.h"
#include "idle/CurrencyData.h"

namespace crownfield {

// The amount in its shortest form: "100", "2.5".
std::string CheckCurrencyOnboardingAction::Name() const {
    char text[32];
    const auto written = engine::WriteShortest(text, text + sizeof text, amount.amount);
    // If the number does not fit the buffer, the end pointer falls back to its start and the label
    // has an empty number.
    const std::string number(text, written.ec == std::errc() ? written.ptr : text);
    const std::string title = amount.currencyData ? amount.currencyData->Title() : std::string();
    return "Check Currency " + number + " " + title;
}

bool CheckCurrencyOnboardingAction::ConditionMet() const {
    // A currency that can't be found counts as not met, so the task goes on waiting.
    const IdleFramework::CurrencyController* currency = amount.Currency();
    return currency != nullptr && currency->Amount() >= amount.amount;
}

}  // namespace crownfield
