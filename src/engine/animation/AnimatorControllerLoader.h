#pragma once

#include <filesystem>
#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/MotionLibrary.h"

namespace engine::animation {

// Reads the animation table in `file`, whose states may name the motions in `motions`. Never fails: a
// missing, unreadable or invalid table (a motion that is not registered included) is logged as an error
// (each problem with its path in the file) and a minimal controller with one looping "Idle" state stands
// in, so the character still shows, standing.
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::filesystem::path& file,
                                                                 const MotionLibrary& motions);

}  // namespace engine::animation
