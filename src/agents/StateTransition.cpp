/*
 * Carries out one state change, either at once or with the entry put off through a delayed call.
 */
#include "agents/StateTransition.h"

#include "agents/State.h"
#include "agents/StateMachine.h"
#include "engine/core/Handle.h"
#include "engine/tween/DelayedCall.h"

namespace crownfield {

void StateTransition::Transition(StateMachine& machine, State* from, State* to,
                                 std::function<void()> transitionDone) {
    if (from != nullptr && to != nullptr && enterDelay > 0.0f) {
        from->ExitState();
        const engine::Handle<State> target(to);
        // The callback holds a pointer to the machine, so the wait is tied to the machine's
        // lifetime.
        engine::DelayedCall(
            enterDelay,
            [target, done = std::move(transitionDone)] {
                if (State* entering = target.Get())
                    entering->EnterState();
                // Runs even without a target, since the machine drops requests until this clears
                // its flag.
                done();
            },
            true)
            .SetLink(machine.GetLifetime());
        return;
    }
    if (from != nullptr)
        from->ExitState();
    if (to != nullptr)
        to->EnterState();
    transitionDone();
}

}  // namespace crownfield
