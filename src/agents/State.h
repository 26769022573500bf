#pragma once

#include "engine/core/Component.h"

namespace crownfield {

class StateMachine;

// One behaviour of an agent, a component on the same object as the agent's StateMachine. The machine
// calls the hooks: EnterState once when the state becomes its target, UpdateState every frame while the
// state is current and no change is under way, ExitState once when the machine leaves it.
//
// While EnterState and ExitState run the machine is changing, so a request to switch from inside them
// is dropped: a state switches away from its UpdateState.
class State : public engine::Component {
public:
    virtual void EnterState() {}
    virtual void UpdateState() {}
    virtual void ExitState() {}
};

}  // namespace crownfield
