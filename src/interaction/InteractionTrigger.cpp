/*
 * Turns overlap reports of the hero's volume into a focus flag, and changes of that flag into
 * Begin and End requests on the controller. A focus starts the presence check and, with a timeout,
 * a delayed enable; a blur stops both and requests End. The flag makes repeated enters or leaves
 * do nothing.
 */
#include "interaction/InteractionTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/StartRoutine.h"
#include "engine/routines/TimeWaits.h"
#include "game/GameManager.h"
#include "interaction/IInteractionGate.h"

namespace crownfield {

void InteractionTrigger::OnTriggerEnter(engine::physics::TriggerVolume& other) {
    // Reports reach a deactivated zone too; it must not focus.
    if (IsActiveAndEnabled() && other.GetObject().CompareTag(PLAYER_TAG))
        OnFocus();
}

void InteractionTrigger::OnTriggerExit(engine::physics::TriggerVolume& other) {
    if (other.GetObject().CompareTag(PLAYER_TAG))
        OnBlur();
}

void InteractionTrigger::OnFocus() {
    if (focused_)
        return;
    // Set before the routines start, because CheckPresence gives up as soon as it reads false.
    focused_ = true;
    if (timeout > 0.0f) {
        enableDelay_ = engine::StartRoutine(*this, EnableAfterTimeout());
    } else {
        EnableInteraction();
    }
    presenceCheck_ = engine::StartRoutine(*this, CheckPresence());
}

void InteractionTrigger::OnBlur() {
    if (!focused_)
        return;
    focused_ = false;
    DisableInteraction();
}

void InteractionTrigger::EnableInteraction() {
    InteractionController* controller = controller_.Get();
    // Requiring None keeps Begin from overwriting an interaction in progress or an End that has
    // not run yet.
    if (controller != nullptr && controller->IsInteractable() &&
        controller->GetInteractionState() == InteractionState::None) {
        controller->SetInteractionState(InteractionState::Begin);
    }
}

void InteractionTrigger::DisableInteraction() {
    // Cancels a pending enable: with a timeout of 2, a hero who leaves after 1 second must not
    // start the controller a second later.
    StopRoutines();
    if (InteractionController* controller = controller_.Get())
        controller->SetInteractionState(InteractionState::End);
}

engine::Routine InteractionTrigger::EnableAfterTimeout() {
    co_await engine::WaitForSeconds(timeout);
    EnableInteraction();
}

engine::Routine InteractionTrigger::CheckPresence() {
    // Checks before the first wait; a hero who becomes unable to interact 0.2 seconds after a
    // check is noticed about 0.8 seconds later.
    while (focused_ && HeroCanInteract())
        co_await engine::WaitForSeconds(PRESENCE_CHECK_SECONDS);
    OnBlur();
}

// Without a hero, or with a hero that has no gate, nothing stops the zone.
bool InteractionTrigger::HeroCanInteract() const {
    const GameManager* manager = GameManager::Instance();
    const IInteractionGate* gate = manager != nullptr ? manager->Player<IInteractionGate>() : nullptr;
    return gate == nullptr || gate->CanInteract(*this);
}

void InteractionTrigger::StopRoutines() {
    auto* scheduler = GetWorld().GetServices().Find<engine::RoutineScheduler>();
    if (scheduler == nullptr)
        return;
    scheduler->Stop(enableDelay_);
    scheduler->Stop(presenceCheck_);
}

}  // namespace crownfield
