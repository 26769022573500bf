/*
 * Lets a station offer travel and hands the ride over to others: entering records the station as
 * the manager's origin, and the interaction then opens the map. That order matters, because the
 * manager ignores a destination picked on the map while it has no origin.
 */
#include "player/travel/FastTravelController.h"

#include "military/StyleController.h"
#include "player/travel/FastTravelManager.h"
#include "player/travel/FastTravelPopup.h"

namespace crownfield {

engine::Vector3 FastTravelController::StopPosition() const {
    const engine::SceneObject* stop = stopPosition_.Get();
    return stop != nullptr ? stop->GetTransform().GetPosition() : GetTransform().GetPosition();
}

bool FastTravelController::IsInteractable() const {
    const StyleController* style = GetObject().GetComponentInParent<StyleController>();
    // Both conditions must hold, so a station with no style above it stays closed even with its
    // own flag on.
    return interactable && style != nullptr && style->Captured();
}

void FastTravelController::OnInteractionBegin() {
    InteractionController::OnInteractionBegin();
    if (FastTravelManager* manager = FastTravelManager::In(GetWorld()))
        manager->SetOrigin(this);
}

void FastTravelController::OnInteraction() {
    FastTravelPopup* map = FastTravelPopup::Instance();
    if (map == nullptr)
        return;
    map->Show();
    EndInteraction();
}

}  // namespace crownfield
