/*
 * Fills the price display once, on waking, from the cost list of the zone at or above it.
 */
#include "construction/BuildCanvasController.h"

#include "construction/BuildController.h"
#include "construction/BuildCurrencyItemController.h"
#include "engine/core/World.h"
#include "game/ObjectExtensions.h"

namespace crownfield {

void BuildCanvasController::Awake() {
    engine::SceneObject* container = itemsContainer_.Get();
    if (container == nullptr)
        return;
    // Emptied before the zone and template are looked up, so leftover children vanish even when
    // either is missing.
    ObjectExtensions::DestroyChildren(*container);
    const BuildController* zone = GetObject().GetComponentInParent<BuildController>();
    const BuildCurrencyItemController* item = itemTemplate_.Get();
    if (zone == nullptr || item == nullptr)
        return;
    for (const auto& entry : zone->Costs()) {
        engine::SceneObject& copy = GetWorld().Instantiate(item->GetObject(), container);
        // The template is inactive and so is its copy until this call.
        copy.SetActive(true);
        if (auto* shown = copy.GetComponent<BuildCurrencyItemController>())
            shown->SetAmount(entry);
    }
}

}  // namespace crownfield
