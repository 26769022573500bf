/*
 * Checks the amounts, level and XP held by the world's idle manager and returns one message for
 * each broken rule, so several can be reported together. It only reads the state and corrects
 * nothing.
 */
#include "idle/EconomyInvariants.h"

#include <cmath>
#include <sstream>

#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"

namespace IdleFramework {

namespace {

bool IsFiniteAndNotNegative(float value) {
    // Both tests are needed: infinity would pass the comparison alone. NaN fails either one.
    return std::isfinite(value) && value >= 0.0f;
}

// -5, 0.25, nan, inf: short, and exact enough to tell what went wrong.
std::string NumberText(float value) {
    // The stream's default precision keeps six significant digits, so 1234567 reads 1.23457e+06.
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

std::vector<std::string> EconomyInvariantProblems(const engine::World& world) {
    std::vector<std::string> problems;
    const IdleManager* economy = engine::SingleInstance<IdleManager>::In(world);
    if (economy == nullptr)
        return problems;
    for (const auto& currency : economy->Currencies()) {
        // The list can hold handles whose currency is gone, so each is tested before it is read.
        if (currency.IsAlive() && !IsFiniteAndNotNegative(currency->Amount()))
            problems.push_back(currency->Title() + " is " + NumberText(currency->Amount()) +
                               ": a currency is never negative or not finite");
    }
    // Until the load both hold their "not loaded" marks.
    if (economy->CurrentLevel() != IdleManager::NOT_LOADED && economy->CurrentLevel() < 0)
        problems.push_back("the level is " + std::to_string(economy->CurrentLevel()));
    if (economy->CurrentXp() != IdleManager::NOT_LOADED && !IsFiniteAndNotNegative(economy->CurrentXp()))
        problems.push_back("the XP is " + NumberText(economy->CurrentXp()));
    return problems;
}

}  // namespace IdleFramework
