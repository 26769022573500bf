#pragma once

#include <string>

namespace engine::animation {

// One problem in an animation table: where it is ("states[2].events[0].time") and what is wrong.
struct AnimatorTableError {
    std::string path;  // empty for the document itself
    std::string message;

    // "states[2].events[0].time: expected a number between 0 and 1"; the document shows as "(root)".
    std::string ToString() const { return (path.empty() ? std::string("(root)") : path) + ": " + message; }
    bool operator==(const AnimatorTableError&) const = default;
};

}  // namespace engine::animation
