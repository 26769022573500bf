/*
 * Runs one step per update, chosen by the current state; the step writes the state the next update
 * acts on. With the base steps, Begin therefore reaches OnInteraction on the third update.
 */
#include "interaction/InteractionController.h"

namespace crownfield {

void InteractionController::Interact() {
    // Any state but None, a pending End included, makes the call do nothing.
    if (IsInteractable() && interactionState == InteractionState::None)
        interactionState = InteractionState::Begin;
}

void InteractionController::Update() {
    switch (interactionState) {
        case InteractionState::None:
            break;
        case InteractionState::Begin:
            OnInteractionBegin();
            break;
        case InteractionState::TransitionIn:
            OnInteractionTransitionIn();
            break;
        case InteractionState::Interacting:
            OnInteraction();
            break;
        case InteractionState::TransitionOut:
            OnInteractionTransitionOut();
            break;
        case InteractionState::End:
            OnInteractionEnd();
            break;
    }
}

}  // namespace crownfield
