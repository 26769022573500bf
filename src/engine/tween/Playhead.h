#pragma once

#include <cstdint>

namespace engine {

// Where a tween stands inside its loops: which loop, how far into it, and whether the last loop has ended.
struct Playhead {
    int64_t loopIndex = 0;
    float loopTime = 0.0f;
    bool reachedEnd = false;
};

}  // namespace engine
