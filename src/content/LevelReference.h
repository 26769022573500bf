#pragma once

#include <string>

namespace crownfield {

// An id declared by a level entry. Ids live in spaces ("tile", "building", ...) so that two kinds of
// thing may share an id without clashing.
struct LevelId {
    std::string space;
    std::string id;
    bool operator==(const LevelId&) const = default;
};

// A reference from one entry to another by id, with the path of the field that holds it.
struct LevelReference {
    LevelId target;
    std::string path;
};

}  // namespace crownfield
