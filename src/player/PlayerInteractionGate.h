#pragma once

#include "engine/core/Component.h"
#include "interaction/IInteractionGate.h"

namespace crownfield {

// Lets zones ask the hero's PlayerController whether the hero may interact (not while it is dead). Sits
// on the hero's object; zones find it through the game manager's hero.
class PlayerInteractionGate : public engine::Component, public IInteractionGate {
public:
    bool CanInteract(const InteractionTrigger& trigger) const override;
};

}  // namespace crownfield
