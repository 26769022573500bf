/*
 * Passes showing and hiding to the transition or to the canvas object, after the base State has
 * done its own step.
 */
#include "ui/onboarding/BaseCanvasState.h"

namespace crownfield {

void BaseCanvasState::Awake() {
    engine::SceneObject* canvas = canvas_.Get();
    // Taken before Init, which receives this state and may ask for the group.
    if (canvas != nullptr)
        canvasGroup_ = canvas->GetComponent<engine::ui::CanvasGroup>();
    // The transition runs even without a canvas, so it must cope with a null one.
    if (transition_)
        transition_->Init(*this);
    else if (canvas != nullptr)
        canvas->SetActive(false);
}

void BaseCanvasState::EnterState() {
    State::EnterState();
    if (transition_)
        transition_->Enter(*this);
    else if (engine::SceneObject* canvas = canvas_.Get())
        canvas->SetActive(true);
}

void BaseCanvasState::ExitState() {
    State::ExitState();
    if (transition_)
        transition_->Exit(*this);
    else if (engine::SceneObject* canvas = canvas_.Get())
        canvas->SetActive(false);
}

}  // namespace crownfield
