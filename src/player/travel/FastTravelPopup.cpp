/*
 * Ties the minimap camera and the hero's steering to the popup's own show and hide hooks.
 * OnWillShow turns the camera on and steering off, and OnDidHide reverses both, so a change to one
 * hook needs its counterpart in the other.
 */
#include "player/travel/FastTravelPopup.h"

#include "game/GameManager.h"
#include "player/PlayerController.h"
#include "ui/UIExtensions.h"

namespace crownfield {

void FastTravelPopup::Awake() {
    PopupController<FastTravelPopup>::Awake();
    if (engine::SceneObject* camera = minimapCamera_.Get())
        camera->SetActive(false);
}

// Does nothing while there is no game or no hero, so the map can still open and close then.
void FastTravelPopup::SetHeroControllable(bool controllable) const {
    if (const GameManager* game = GameManager::Instance())
        if (PlayerController* hero = game->Player())
            hero->SetControllable(controllable);
}

void FastTravelPopup::OnWillShow() {
    PopupController<FastTravelPopup>::OnWillShow();
    if (engine::SceneObject* camera = minimapCamera_.Get())
        camera->SetActive(true);
    SetHeroControllable(false);
    // The focus child is optional; without one no scrolling is done here.
    if (const engine::ui::RectTransform* child = focusOnChild_.Get())
        CenterOnChild(*child);
}

void FastTravelPopup::OnDidHide() {
    PopupController<FastTravelPopup>::OnDidHide();
    SetHeroControllable(true);
    if (engine::SceneObject* camera = minimapCamera_.Get())
        camera->SetActive(false);
}

void FastTravelPopup::CenterOnChild(const engine::ui::RectTransform& child) {
    engine::ui::ScrollRect* scroll = scrollRect_.Get();
    if (scroll == nullptr)
        return;
    // Each call centres along one axis only, so both are needed to bring the child to the middle.
    UIExtensions::ScrollToCenter(*scroll, child, engine::ui::RectAxis::Horizontal);
    UIExtensions::ScrollToCenter(*scroll, child, engine::ui::RectAxis::Vertical);
}

}  // namespace crownfield
