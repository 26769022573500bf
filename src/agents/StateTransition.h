#pragma once

#include <functional>

namespace crownfield {

class State;
class StateMachine;

// How a state machine changes from one state to the next: the old state's exit, an optional pause of
// real time (neither the game speed nor a pause reaches it), then the new state's entry. Shared by the
// machines that use it; a machine without one makes its own with no pause.
class StateTransition {
public:
    virtual ~StateTransition() = default;

    // Exits `from` (when there is one), enters `to` (when there is one) and then calls `transitionDone`.
    // With a pause and both states present, the entry and the call come `enterDelay` real seconds
    // after the exit; the wait is `machine`'s: it ends without a call when the machine goes first, and
    // a target state that went during it is not entered, though the change still completes.
    virtual void Transition(StateMachine& machine, State* from, State* to,
                            std::function<void()> transitionDone);

    // Real seconds between the old state's exit and the new state's entry.
    float enterDelay = 0.0f;
};

}  // namespace crownfield
