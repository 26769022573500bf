#include "engine/navigation/AvoidancePriority.h"

#include <algorithm>

namespace engine::navigation {
namespace {

// Above this the separation pushes agents visibly off their paths.
constexpr float kStrongestSeparation = 3.0f;

}  // namespace

float AvoidancePriority::SeparationWeight(int priority) {
    const int clamped = std::clamp(priority, kMostImportant, kLeastImportant);
    return kStrongestSeparation * static_cast<float>(clamped) / static_cast<float>(kLeastImportant);
}

}  // namespace engine::navigation
