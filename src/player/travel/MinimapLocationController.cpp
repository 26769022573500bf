/*
 * Keeps a map button in step with its kingdom and turns a press into a ride. Update polls Open and
 * passes the result to the button and both looks, while Execute resolves the station only when
 * pressed, so a station the kingdom gains later is found.
 */
#include "player/travel/MinimapLocationController.h"

#include "player/travel/FastTravelController.h"
#include "player/travel/FastTravelManager.h"
#include "player/travel/FastTravelPopup.h"

namespace crownfield {

bool MinimapLocationController::Open() const {
    // A kingdom takes precedence: once one is set, the directly given station is not consulted,
    // here or in Station.
    if (const KingdomController* kingdom = kingdom_.Get())
        return kingdom->Captured();
    return station_.Get() != nullptr;
}

FastTravelController* MinimapLocationController::Station() const {
    if (const KingdomController* kingdom = kingdom_.Get()) {
        engine::SceneObject* station = kingdom->FastTravelStation();
        return station != nullptr ? station->GetComponentInChildren<FastTravelController>(true) : nullptr;
    }
    return station_.Get();
}

void MinimapLocationController::Update() {
    const bool captured = Open();
    if (engine::ui::Button* button = GetButton())
        button->SetInteractable(captured);
    // The look is switched only when its state is wrong: a locked look that is active while
    // captured is true gets turned off, then left alone.
    if (engine::SceneObject* look = locked_.Get(); look != nullptr && look->IsActiveSelf() == captured)
        look->SetActive(!captured);
    if (engine::SceneObject* look = unlocked_.Get(); look != nullptr && look->IsActiveSelf() != captured)
        look->SetActive(captured);
}

void MinimapLocationController::Execute() {
    ButtonAction::Execute();
    if (FastTravelPopup* map = FastTravelPopup::Instance())
        map->Hide();
    // Station may be null, in which case the manager starts no ride and the press only closes the
    // map.
    if (FastTravelManager* manager = FastTravelManager::Instance())
        manager->SetDestination(Station());
}

}  // namespace crownfield
