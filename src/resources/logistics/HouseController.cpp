/*
 * Sets a currency to the number of houses that stand, by searching the world anew whenever a house
 * reports a change.
 */
#include "resources/logistics/HouseController.h"

#include <vector>

#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"

namespace crownfield {

int HouseController::StandingHouses(const engine::World& world, const IdleFramework::CurrencyData& currency,
                                    const HouseController* leaving) {
    int standing = 0;
    // The leaving house is skipped by address, since it may still look active while OnDisable
    // runs. Currencies are compared by address too, so an equal title is no match.
    for (const HouseController* house : world.FindObjectsOfType<HouseController>())
        if (house != leaving && house->IsActiveAndEnabled() && house->currency_.get() == &currency)
            ++standing;
    return standing;
}

void HouseController::Recount(const HouseController* leaving) {
    if (!currency_)
        return;
    const auto* idle = engine::SingleInstance<IdleFramework::IdleManager>::In(GetWorld());
    IdleFramework::CurrencyController* count = idle != nullptr ? idle->GetCurrency(currency_.get()) : nullptr;
    // The amount is overwritten: with three houses and one leaving it becomes 2, whatever it held
    // before.
    if (count != nullptr)
        count->SetAmount(static_cast<float>(StandingHouses(GetWorld(), *currency_, leaving)));
}

}  // namespace crownfield
