#pragma once

#include "engine/core/Component.h"
#include "interaction/InteractionState.h"
#include "interaction/InteractionType.h"

namespace crownfield {

// The base of everything the hero does inside a zone: a small state machine that the zone's trigger
// starts (Begin) and stops (End), and that the controller advances itself, one step per frame:
//
//   Begin -> OnInteractionBegin, TransitionIn -> OnInteractionTransitionIn, Interacting -> OnInteraction,
//   TransitionOut -> OnInteractionTransitionOut, End -> OnInteractionEnd, None -> nothing.
//
// A derived zone overrides the steps it needs and calls the base step from each (or sets the state the
// base step would set), else the machine stalls. OnInteractionEnd must cope with running without a begin:
// the trigger asks for End on every leave. A disabled controller keeps its state and resumes from it.
class InteractionController : public engine::Component {
public:
    // The per-instance tag.
    ::crownfield::InteractionType InteractionType() const { return interactionType; }
    // Whether a zone may start now; consulted when the trigger enables the zone and by Interact.
    virtual bool IsInteractable() const { return interactable; }
    bool IsInteracting() const { return interactionState != InteractionState::None; }

    InteractionState GetInteractionState() const { return interactionState; }
    void SetInteractionState(InteractionState state) { interactionState = state; }

    // Starts an interaction without a trigger (a button, an event): only an idle, interactable controller.
    void Interact();
    // Asks for the end step on the next frame.
    void EndInteraction() { interactionState = InteractionState::End; }

    // Per-instance settings.
    ::crownfield::InteractionType interactionType = ::crownfield::InteractionType::None;
    bool interactable = true;

protected:
    // Runs the step of the current state. An override must call it.
    void Update() override;

    virtual void OnInteractionBegin() { interactionState = InteractionState::TransitionIn; }
    virtual void OnInteractionTransitionIn() { interactionState = InteractionState::Interacting; }
    virtual void OnInteraction() {}
    virtual void OnInteractionTransitionOut() { interactionState = InteractionState::End; }
    virtual void OnInteractionEnd() { interactionState = InteractionState::None; }

private:
    InteractionState interactionState = InteractionState::None;
};

}  // namespace crownfield
