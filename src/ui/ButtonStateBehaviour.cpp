/*
 * Polls the button every update and switches the two looks only when its interactable state
 * differs from the last one applied.
 */
#include "ui/ButtonStateBehaviour.h"

namespace crownfield {

void ButtonStateBehaviour::FillFromHierarchy() {
    button_ = GetObject().GetComponentInParent<engine::ui::Button>();
    normalState_ = GetObject().FindChild(NORMAL_STATE_NAME);
    disabledState_ = GetObject().FindChild(DISABLED_STATE_NAME);
}

void ButtonStateBehaviour::Update() {
    const engine::ui::Button* button = button_.Get();
    // `interactable_` starts false, so Awake shows the disabled look and the first update switches
    // a usable button to normal.
    if (button == nullptr || button->IsInteractable() == interactable_)
        return;
    interactable_ = button->IsInteractable();
    ApplyLooks();
}

void ButtonStateBehaviour::ApplyLooks() {
    if (engine::SceneObject* normal = normalState_.Get())
        normal->SetActive(interactable_);
    if (engine::SceneObject* disabled = disabledState_.Get())
        disabled->SetActive(!interactable_);
}

}  // namespace crownfield
