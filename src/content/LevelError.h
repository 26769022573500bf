#pragma once

#include <string>

namespace crownfield {

// One problem in a level file: where it is (a path such as "tiles[3].neighbours.east") and what is wrong.
struct LevelError {
    std::string path;  // empty for the document itself
    std::string message;

    // "tiles[3].neighbours.east: no tile with id 'x'"; the document itself shows as "(root)".
    std::string ToString() const { return (path.empty() ? std::string("(root)") : path) + ": " + message; }
    bool operator==(const LevelError&) const = default;
};

}  // namespace crownfield
