/*
 * Reads the level and the currency amounts from the world's idle manager and turns them into text
 * lines. Amounts take the short form of FormatCoins, so 12340 wood prints as "Wood: 12.34K". A
 * currency that is no longer alive gets no line.
 */
#include "idle/EconomySummary.h"

#include "engine/core/World.h"
#include "idle/CurrencyController.h"
#include "idle/FormatCoins.h"
#include "idle/IdleManager.h"

namespace IdleFramework {

std::vector<std::string> EconomySummaryLines(const engine::World& world) {
    const IdleManager* economy = world.FindObjectOfType<IdleManager>();
    if (economy == nullptr)
        return {};
    // Shown from 1; counted in 64 bits, so no level the manager holds can overflow.
    std::vector<std::string> lines{"level: " +
                                   std::to_string(static_cast<long long>(economy->CurrentLevel()) + 1)};
    for (const auto& currency : economy->Currencies()) {
        if (currency.IsAlive())
            lines.push_back(currency->Title() + ": " + FormatCoins(currency->Amount()));
    }
    return lines;
}

}  // namespace IdleFramework
