#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/TriggerListener.h"
#include "engine/routines/RoutineHandle.h"
#include "interaction/InteractionController.h"
#include "interaction/InteractionType.h"

namespace engine {
class Routine;
}

namespace crownfield {

// Decides when the hero is in a zone and may interact, and tells the zone's controller by writing its
// state: Begin when the interaction is enabled, End when the hero leaves. It never runs the controller's
// steps. Sits next to the zone's trigger volume; only volumes tagged "Player" count.
//
// On entering, the zone focuses; after `timeout` seconds of game time (at once for 0 or less) it enables
// the interaction, which starts an idle, interactable controller. While focused it checks once a second,
// starting in the frame of the focus, that the hero may still interact (a dead hero may not) and blurs
// otherwise. A zone that is disabled, deactivated or destroyed while focused blurs as if the hero left.
class InteractionTrigger : public engine::Component, public engine::physics::ITriggerListener {
public:
    static constexpr const char* PLAYER_TAG = "Player";
    static constexpr float PRESENCE_CHECK_SECONDS = 1.0f;

    InteractionController* Controller() const { return controller_.Get(); }
    void SetController(InteractionController* controller) { controller_ = controller; }
    bool IsFocused() const { return focused_; }

    void OnFocus();
    void OnBlur();
    // Starts the controller when it is interactable and idle; otherwise nothing.
    virtual void EnableInteraction();
    // Stops the waits of this zone and asks the controller to end, whatever state it is in.
    virtual void DisableInteraction();

    void OnTriggerEnter(engine::physics::TriggerVolume& other) override;
    void OnTriggerExit(engine::physics::TriggerVolume& other) override;

    // Per-instance settings.
    ::crownfield::InteractionType interactionType = ::crownfield::InteractionType::None;
    float timeout = 0.0f;

protected:
    void OnDisable() override { OnBlur(); }

private:
    engine::Routine EnableAfterTimeout();
    engine::Routine CheckPresence();
    bool HeroCanInteract() const;
    void StopRoutines();

    engine::Handle<InteractionController> controller_;
    bool focused_ = false;
    engine::RoutineHandle enableDelay_;
    engine::RoutineHandle presenceCheck_;
};

}  // namespace crownfield
