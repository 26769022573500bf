#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine::animation {

// Plays one character's states from its controller: holds the parameter values, follows transitions,
// advances the current clip on the engine clock's frame time (the game speed reaches a clip only through
// a speed parameter the game sets) and calls the clip's events on its object's receivers
// (components implementing IAnimationEventReceiver).
//
// Each frame: the first transition whose trigger is set and whose conditions hold fires (any-state
// transitions first); its trigger is consumed. Then the clip advances by the frame time x speed x the
// state's speed parameter. Every event the clip passes fires once per loop, also when one frame jumps
// over it or over whole loops. A clip that does not loop hands over to its next state at its end (the
// rest of the frame's time carries into it) or holds its last pose.
class Animator : public Component {
public:
    // The minimal controller (a single looping "Idle" state) until SetController.
    Animator();
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController& GetController() const { return *controller_; }
    // Switches tables: parameters return to their defaults and the default state starts. Null gives
    // the minimal controller.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // Unknown names (or a name of the other kind) are logged once per table and otherwise ignored;
    // GetFloat then answers 0.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Playback speed of every clip; negative or non-finite speeds count as 0.
    float GetSpeed() const { return speed_; }
    void SetSpeed(float speed);

    const AnimatorState& CurrentStateInfo() const { return controller_->State(state_); }
    const std::string& CurrentState() const { return CurrentStateInfo().name; }
    bool IsInState(std::string_view name) const { return CurrentState() == name; }
    // Time in the current state in clip lengths: 0.5 halfway through the first pass, 2.25 a quarter
    // into the third loop. A clip that does not loop stops at 1.
    float NormalizedTime() const { return static_cast<float>(completedLoops_) + clipPhase_; }
    // Where the current pass of the clip is, 0 to 1.
    float ClipPhase() const { return clipPhase_; }
    // Counts state entries (a restart of the same state counts too), so an observer can tell that a
    // new clip began.
    std::uint64_t StateEntryCount() const { return entryCount_; }

    // Starts `stateName` from its beginning at once; an unknown name is logged once and ignored.
    void Play(std::string_view stateName);

protected:
    void Update() override;

private:
    void ResetParameters();
    void Enter(std::size_t state);
    void EvaluateTransitions();
    bool CanFire(const AnimatorTransition& transition) const;
    float PlaybackRate() const;
    void Advance(float seconds);
    // False when an event's receiver changed the state or switched this animator off.
    bool FireEventsBetween(const AnimatorState& state, float from, float to, bool includeFrom);
    bool FireEvent(const AnimatorState& state, const AnimationEvent& event);
    std::optional<std::size_t> FindParameter(std::string_view name, AnimatorParameterType type) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;  // per parameter; triggers hold 1 when set
    float speed_ = 1.0f;
    std::size_t state_ = 0;
    float clipPhase_ = 0.0f;
    int completedLoops_ = 0;
    bool atStateStart_ = true;  // events at time 0 fire on the state's first advance
    std::uint64_t entryCount_ = 0;
};

}  // namespace engine::animation
