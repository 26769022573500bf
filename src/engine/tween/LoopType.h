#pragma once

namespace engine {

// How a looping tween starts its next loop: Restart jumps back to the start value, Yoyo plays backwards.
enum class LoopType {
    Restart,
    Yoyo,
};

}  // namespace engine
