/*
 * Counts a wait down in double precision and ends it within a small tolerance.
 */
#include "engine/routines/TimeWaits.h"

namespace engine::detail {

namespace {
constexpr double kRoundingTolerance = 1e-5;
}

bool SecondsCountdown::Advance(float deltaTime) {
    remaining_ -= deltaTime;
    return remaining_ <= kRoundingTolerance;
}

}  // namespace engine::detail
