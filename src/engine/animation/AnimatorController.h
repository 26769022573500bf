#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorTransition.h"
#include "engine/animation/OnceLog.h"

namespace engine::animation {

// The shared, read-only description behind every animator of one kind of character: its states,
// parameters and transitions, as read from an animation table. Animators hold it by shared pointer.
class AnimatorController {
public:
    // The pieces must be consistent (every index in range, at least one state); the table reader
    // guarantees that.
    AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                       std::vector<AnimatorState> states, std::vector<AnimatorTransition> transitions,
                       std::size_t defaultState);

    // One looping "Idle" state and nothing else: what stands in for a missing or broken table.
    static std::shared_ptr<const AnimatorController> Minimal(std::string name);

    // The table's name, for log lines.
    const std::string& Name() const { return name_; }

    const std::vector<AnimatorState>& States() const { return states_; }
    const AnimatorState& State(std::size_t index) const { return states_[index]; }
    std::optional<std::size_t> FindState(std::string_view name) const;
    std::size_t DefaultState() const { return defaultState_; }

    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    std::optional<std::size_t> FindParameter(std::string_view name) const;
    std::optional<std::size_t> FindParameter(std::string_view name, AnimatorParameterType type) const;

    // Transitions from any state come first, then those from a given state, each in table order.
    const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }

    // Warnings about misuse by game code (unknown names) go through here, so each shows once per
    // table rather than once per character. Main thread only, like everything of the animators.
    void WarnOnce(std::string_view key, std::string_view message) const { warnings_.Warn(key, message); }

private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::size_t defaultState_;
    mutable OnceLog warnings_;
};

}  // namespace engine::animation
