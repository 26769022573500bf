#pragma once

namespace crownfield {

class InteractionTrigger;

// Says whether the hero may use zones right now (false while it is dead). The hero's controller
// implements it; zones find it among the components of the game manager's hero and ask it while the
// hero stays.
class IInteractionGate {
public:
    virtual ~IInteractionGate() = default;
    virtual bool CanInteract(const InteractionTrigger& trigger) const = 0;
};

}  // namespace crownfield
