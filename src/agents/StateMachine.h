#pragma once

#include <memory>

#include "agents/State.h"
#include "agents/StateTransition.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace crownfield {

// The finite-state machine an agent (a worker, a soldier) drives its behaviour through. Its states are
// components on its own object; it knows the current one and whether a change is under way, and leaves
// the carrying out of a change to its transition (exit, optional real-time pause, entry).
//
// A request is dropped when it names the current state or comes while a change is under way; nothing
// queues it. The new state becomes current once its EnterState has returned, so until then CurrentState
// names the old one. A state that was destroyed counts as absent: the machine stops updating it.
class StateMachine : public engine::Component {
public:
    // The current state; nothing before the first change, after a change to nothing, or once the
    // current state is destroyed.
    State* CurrentState() const { return currentState_.Get(); }
    // Requests a change to `state` (nothing: leave the current state and stay without one).
    void SetCurrentState(State* state) { Transition(state); }
    bool InTransition() const { return inTransition_; }

    // The state of type T on this object, added when there is none yet (its creation hook runs then,
    // if the object is active), so every state type exists once per machine.
    template <class T>
    T& GetState() {
        return GetObject().GetOrAddComponent<T>();
    }
    template <class T>
    void ChangeState() {
        SetCurrentState(&GetState<T>());
    }

    // The transition this machine changes with; a machine without one makes a default one (no pause)
    // and keeps it.
    const std::shared_ptr<StateTransition>& GetStateTransition();
    void SetStateTransition(std::shared_ptr<StateTransition> transition) {
        stateTransition_ = std::move(transition);
    }

    // Requests a change to `state`; see the class comment for when it is dropped.
    virtual void Transition(State* state);

protected:
    void Update() override;

private:
    std::shared_ptr<StateTransition> stateTransition_;
    engine::Handle<State> currentState_;
    bool inTransition_ = false;
};

}  // namespace crownfield
