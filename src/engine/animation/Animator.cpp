/*
 * Runs a character's state machine: each update picks at most one transition, then moves the
 * current clip forward and fires the events it passes. Parameters live in one array of floats,
 * indexed as in the controller's parameter list. Enter is the single way into a state and raises
 * the entry count. Event receivers may call back into the animator, so the code that fires events
 * compares that count before and after to notice a state change and stop working with outdated
 * positions.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/IAnimationEventReceiver.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"

namespace engine::animation {

namespace {

// A chain of clips that do not loop, each shorter than a frame, still ends within one frame.
constexpr int kMaxStatesPerFrame = 16;

std::string_view KindName(AnimatorParameterType type) {
    return type == AnimatorParameterType::Float ? "float parameter" : "trigger";
}

}  // namespace

Animator::Animator() : Animator(nullptr) {}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // The controller must be in place first, because the two calls below size the values and
    // choose the state from it.
    controller_ = controller ? std::move(controller) : AnimatorController::Minimal("minimal");
    ResetParameters();
    Enter(controller_->DefaultState());
}

void Animator::ResetParameters() {
    values_.clear();
    // One slot per parameter, in the controller's order, keeps its indices valid here. Triggers
    // start unset whatever their default value says.
    for (const AnimatorParameter& parameter : controller_->Parameters())
        values_.push_back(parameter.type == AnimatorParameterType::Float ? parameter.defaultValue : 0.0f);
}

std::optional<std::size_t> Animator::FindParameter(std::string_view name, AnimatorParameterType type) const {
    std::optional<std::size_t> index = controller_->FindParameter(name, type);
    if (!index) {
        // The kind is part of the key, so misusing a name as a float and as a trigger gives one
        // warning each.
        controller_->WarnOnce(std::string(KindName(type)) + ":" + std::string(name),
                              "animation table '" + controller_->Name() + "' has no " +
                                  std::string(KindName(type)) + " '" + std::string(name) + "'; ignored");
    }
    return index;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto index = FindParameter(name, AnimatorParameterType::Float))
        values_[*index] = value;
}

float Animator::GetFloat(std::string_view name) const {
    auto index = FindParameter(name, AnimatorParameterType::Float);
    return index ? values_[*index] : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    // The trigger stays set across frames until a transition consumes it, ResetTrigger clears it
    // or the controller is replaced.
    if (auto index = FindParameter(name, AnimatorParameterType::Trigger))
        values_[*index] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto index = FindParameter(name, AnimatorParameterType::Trigger))
        values_[*index] = 0.0f;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    auto index = FindParameter(name, AnimatorParameterType::Trigger);
    return index && values_[*index] != 0.0f;
}

void Animator::SetSpeed(float speed) {
    speed_ = std::isfinite(speed) ? std::max(speed, 0.0f) : 0.0f;
}

void Animator::Play(std::string_view stateName) {
    if (auto index = controller_->FindState(stateName)) {
        // Playing the state that is already current restarts it; parameters and pending triggers
        // are left alone.
        Enter(*index);
        return;
    }
    controller_->WarnOnce("state:" + std::string(stateName), "animation table '" + controller_->Name() +
                                                                 "' has no state '" + std::string(stateName) +
                                                                 "'; Play ignored");
}

void Animator::Enter(std::size_t state) {
    state_ = state;
    clipPhase_ = 0.0f;
    completedLoops_ = 0;
    atStateStart_ = true;
    // Never reset, not even by a new controller, so a changed count reveals any entry, including a
    // restart of the same state.
    ++entryCount_;
}

void Animator::Update() {
    // Transitions go first, so a newly entered state gets this frame's time at its own playback
    // rate and can fire its events at time 0 now.
    EvaluateTransitions();
    Advance(Time::DeltaTime() * PlaybackRate());
}

bool Animator::CanFire(const AnimatorTransition& transition) const {
    if (transition.from && *transition.from != state_)
        return false;
    // A set trigger may restart the current state, since firing consumes it.
    if (transition.trigger) {
        if (values_[*transition.trigger] == 0.0f)
            return false;
    } else if (transition.to == state_) {
        // A condition that keeps holding must not restart its own state every frame.
        return false;
    }
    // An empty condition list counts as met, so the trigger alone then decides.
    return std::all_of(
        transition.conditions.begin(), transition.conditions.end(),
        [this](const FloatCondition& condition) { return condition.IsMetBy(values_[condition.parameter]); });
}

void Animator::EvaluateTransitions() {
    for (const AnimatorTransition& transition : controller_->Transitions()) {
        if (!CanFire(transition))
            continue;
        // Only the trigger of the transition taken is cleared; others stay pending for later
        // frames.
        if (transition.trigger)
            values_[*transition.trigger] = 0.0f;
        Enter(transition.to);
        return;
    }
}

float Animator::PlaybackRate() const {
    const AnimatorState& state = CurrentStateInfo();
    // A negative parameter pauses the clip instead of playing it backwards.
    float stateSpeed = state.speedParameter ? std::max(values_[*state.speedParameter], 0.0f) : 1.0f;
    return speed_ * stateSpeed;
}

void Animator::Advance(float seconds) {
    float remaining = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    // A receiver may swap the controller; the states read below must outlive that.
    std::shared_ptr<const AnimatorController> playing = controller_;
    // Each round plays one state. If the limit is reached, the time still left over is dropped.
    for (int chained = 0; chained < kMaxStatesPerFrame; ++chained) {
        const AnimatorState& state = CurrentStateInfo();
        const float from = clipPhase_;
        // Phase is measured in clip lengths, so the length must be above 0. In a looping clip of 2
        // s at phase 0.75, 3 s reach 2.25: two more loops completed and a new phase of 0.25.
        const float reached = from + remaining / state.length;
        const float to = state.loop ? reached : std::min(reached, 1.0f);
        const bool includeFrom = atStateStart_;
        const std::uint64_t entry = entryCount_;

        // The new position is stored before any event runs, so a receiver sees where the clip is.
        atStateStart_ = false;
        if (state.loop) {
            float wraps = std::floor(to);
            completedLoops_ += static_cast<int>(wraps);
            clipPhase_ = std::max(to - wraps, 0.0f);
        } else {
            clipPhase_ = to;
        }
        if (!FireEventsBetween(state, from, to, includeFrom) || entryCount_ != entry)
            return;
        // A finished clip without a next state stays at phase 1, and its end event does not repeat
        // because later spans start after 1.
        if (state.loop || reached < 1.0f || !state.next)
            return;
        // Converts the overshoot back to seconds: with a length of 0.5 s and 1.2 reached, 0.1 s
        // carries into the next state.
        remaining = (reached - 1.0f) * state.length;
        Enter(*state.next);
    }
}

bool Animator::FireEventsBetween(const AnimatorState& state, float from, float to, bool includeFrom) {
    // Going from 0.8 to 2.25 takes passes 0 to 2: an event at 0.9 fires in passes 0 and 1, one at
    // 0.1 in passes 1 and 2.
    const int lastPass = state.loop ? static_cast<int>(std::floor(to)) : 0;
    for (int pass = 0; pass <= lastPass; ++pass) {
        // Compared within the pass, where the subtraction is exact: the next frame starts from exactly
        // this frame's end, so an event can neither fire twice nor slip between two frames.
        const float passFrom = from - static_cast<float>(pass);
        const float passTo = to - static_cast<float>(pass);
        for (const AnimationEvent& event : state.events) {
            // Ending the pass here relies on the events being sorted by time.
            if (event.time > passTo)
                break;
            // The start of the span is excluded because the previous frame already covered it,
            // except on a state's first advance, when nothing has.
            bool after = (includeFrom && pass == 0) ? event.time >= passFrom : event.time > passFrom;
            if (after && !FireEvent(state, event))
                return false;
        }
    }
    return true;
}

bool Animator::FireEvent(const AnimatorState& state, const AnimationEvent& event) {
    const std::uint64_t entry = entryCount_;
    bool handled = false;
    for (IAnimationEventReceiver* receiver : GetObject().GetComponents<IAnimationEventReceiver>()) {
        auto* component = dynamic_cast<Component*>(receiver);
        // Checked right before each call, since an earlier receiver may have destroyed or disabled
        // this one.
        if (component != nullptr && (!component->IsAlive() || !component->IsActiveAndEnabled()))
            continue;
        // The call stands left of the || so that it still runs after another receiver has handled
        // the event.
        handled = receiver->OnAnimationEvent(event.operation, event.intParameter) || handled;
        // The receiver may have stopped this animator or entered another state, so the remaining
        // receivers and events are skipped.
        if (!IsAlive() || !IsActiveAndEnabled() || entryCount_ != entry)
            return false;
    }
    if (!handled) {
        controller_->WarnOnce("event:" + event.operation,
                              "animation event '" + event.operation + "' of state '" + state.name +
                                  "' (table '" + controller_->Name() + "') has no receiver on '" +
                                  GetObject().GetName() + "'");
    }
    return true;
}

}  // namespace engine::animation
