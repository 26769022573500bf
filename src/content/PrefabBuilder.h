#pragma once

#include <functional>

#include "content/LevelBuildContext.h"
#include "content/LevelNode.h"

namespace engine {
class SceneObject;
}

namespace crownfield {

// Creates one entry's scene objects from settings read earlier. Returns the object the entry's
// "children" go under (nullptr: they go where the entry itself went).
using BuildStep = std::function<engine::SceneObject*(LevelBuildContext&)>;

// Turns level entries of one kind into scene objects, in two steps: Read checks and takes the entry's
// settings (reporting problems through the node) and returns the step that builds the objects; the
// step runs each time the scene is built, without touching the file again. A step captures the
// settings it needs by value and must not refer to its builder, which may be gone by then.
class PrefabBuilder {
public:
    virtual ~PrefabBuilder() = default;
    virtual BuildStep Read(LevelNode& entry) const = 0;
};

}  // namespace crownfield
