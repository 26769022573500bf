/*
 * Redraws an exchange from the amounts it is given: old paid entries are destroyed, then one copy
 * of the template is made for each new amount. The received side is a single lasting entry,
 * updated independently of the paid ones.
 */
#include "resources/TradeItemController.h"

#include "engine/core/World.h"
#include "game/ObjectExtensions.h"

namespace crownfield {

void TradeItemController::SetValues(const std::optional<std::vector<IdleFramework::Amount>>& from,
                                    const std::optional<IdleFramework::Amount>& to) {
    engine::SceneObject* container = fromContainer_.Get();
    if (container != nullptr)
        ObjectExtensions::DestroyChildren(*container);
    const TradeItemCurrencyController* entryTemplate = currencyTemplate_.Get();
    // Without a container or template no paid entries are made, but the received amount below is
    // still set.
    if (from && container != nullptr && entryTemplate != nullptr) {
        TradeItemCurrencyController* previous = nullptr;
        for (const IdleFramework::Amount& amount : *from) {
            // An entry gets its plus only once another follows: of three amounts, the first two
            // end up with one.
            if (previous != nullptr)
                previous->SetShowPlusIcon(true);
            engine::SceneObject& copy = GetWorld().Instantiate(entryTemplate->GetObject(), container);
            // The template is kept switched off, so its copy has to be switched on to be seen.
            copy.SetActive(true);
            auto* entry = copy.GetComponent<TradeItemCurrencyController>();
            entry->SetAmount(amount);
            entry->SetShowPlusIcon(false);
            previous = entry;
        }
    }
    if (to) {
        if (TradeItemCurrencyController* received = toCurrency_.Get())
            received->SetAmount(to);
    }
}

}  // namespace crownfield
