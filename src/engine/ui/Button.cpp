/*
 * Turns pointer events into clicks and tints a target graphic to show the button's state. Setters
 * and pointer handlers change the stored state and then call RefreshLook, which picks the tint
 * from it; disabling the component puts the tint back to white. Clicks are raised from
 * OnPointerClick or directly from Press.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // Dropping the press here means a button made interactable again while still held shows its
    // normal tint.
    if (!interactable)
        pressed_ = false;
    RefreshLook();
}

bool Button::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteractionAt(GetObject());
}

Graphic* Button::GetTargetGraphic() const {
    if (Graphic* target = targetGraphic_.Get())
        return target;
    return GetObject().GetComponent<Graphic>();
}

void Button::SetTargetGraphic(Graphic* graphic) {
    // RefreshLook tints the new target alone, so the old one must be set back to white first or it
    // would keep its last tint.
    if (Graphic* previous = GetTargetGraphic())
        previous->SetStateTint(Color::White());
    targetGraphic_ = graphic;
    RefreshLook();
}

void Button::SetColors(const ButtonColors& colors) {
    colors_ = colors;
    RefreshLook();
}

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable())
        onClick_.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) {
    pressed_ = IsInteractable();
    RefreshLook();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    RefreshLook();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable())
        onClick_.Invoke();
}

void Button::OnDisable() {
    pressed_ = false;
    if (Graphic* target = GetTargetGraphic())
        target->SetStateTint(Color::White());
}

void Button::RefreshLook() {
    Graphic* target = GetTargetGraphic();
    if (target == nullptr)
        return;
    if (!IsInteractable())
        target->SetStateTint(colors_.disabled);
    else
        target->SetStateTint(pressed_ ? colors_.pressed : colors_.normal);
}

}  // namespace engine::ui
