#include "agents/StateMachine.h"

namespace crownfield {

const std::shared_ptr<StateTransition>& StateMachine::GetStateTransition() {
    if (!stateTransition_)
        stateTransition_ = std::make_shared<StateTransition>();
    return stateTransition_;
}

void StateMachine::Transition(State* state) {
    if (state == CurrentState() || inTransition_)
        return;
    inTransition_ = true;
    // The transition may be shared and replaced meanwhile; this change keeps the one it started with.
    const std::shared_ptr<StateTransition> transition = GetStateTransition();
    const engine::Handle<State> target(state);
    transition->Transition(*this, CurrentState(), state, [this, target] {
        currentState_ = target;
        inTransition_ = false;
    });
}

void StateMachine::Update() {
    State* current = CurrentState();
    if (current != nullptr && !inTransition_)
        current->UpdateState();
}

}  // namespace crownfield
