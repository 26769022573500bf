/*
 * Holds an animation table's states, parameters and transitions and finds them by name. Lookups
 * return positions in the lists, which animators and transitions use as indices. Only the
 * transitions are reordered at construction, so indices into the other two lists stay valid.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

namespace engine::animation {

namespace {

// Any-state transitions are checked before the current state's own, whatever their order in the table.
std::vector<AnimatorTransition> AnyStateFirst(std::vector<AnimatorTransition> transitions) {
    // The stable version keeps table order within both groups, which matters because the first
    // transition able to fire wins: A→B, any→C, B→A, any→D becomes any→C, any→D, A→B, B→A.
    std::stable_partition(transitions.begin(), transitions.end(),
                          [](const AnimatorTransition& transition) { return !transition.from.has_value(); });
    return transitions;
}

}  // namespace

AnimatorController::AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                                       std::vector<AnimatorState> states,
                                       std::vector<AnimatorTransition> transitions, std::size_t defaultState)
    : name_(std::move(name)),
      parameters_(std::move(parameters)),
      states_(std::move(states)),
      transitions_(AnyStateFirst(std::move(transitions))),
      defaultState_(defaultState) {}

std::shared_ptr<const AnimatorController> AnimatorController::Minimal(std::string name) {
    AnimatorState idle;
    idle.name = "Idle";
    // Must not be 0, because the animator divides by the clip length.
    idle.length = 1.0f;
    idle.loop = true;
    return std::make_shared<const AnimatorController>(std::move(name), std::vector<AnimatorParameter>{},
                                                      std::vector<AnimatorState>{std::move(idle)},
                                                      std::vector<AnimatorTransition>{}, 0);
}

std::optional<std::size_t> AnimatorController::FindState(std::string_view name) const {
    // An exact, case-sensitive search; with duplicate names the first state wins.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name)
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name)
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> AnimatorController::FindParameter(std::string_view name,
                                                             AnimatorParameterType type) const {
    std::optional<std::size_t> index = FindParameter(name);
    // The type is checked only on the first parameter with that name, so a later namesake of the
    // wanted type is not found.
    if (index && parameters_[*index].type != type)
        return std::nullopt;
    return index;
}

}  // namespace engine::animation
