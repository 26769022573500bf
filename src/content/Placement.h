#pragma once

#include "content/LevelNode.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace crownfield {

// Where a world-space prefab stands: "position" (required), "rotation" (degrees about x, y, z;
// optional) and "scale" (a uniform factor; optional, above 0).
struct Placement {
    engine::Vector3 position;
    engine::Vector3 rotation;
    float scale = 1.0f;

    static Placement Read(LevelNode& entry);
    void ApplyTo(engine::Transform& transform) const;
};

// Reads an optional size-like number that must be above 0; reports anything else and gives the fallback.
float ReadPositive(LevelNode& entry, std::string_view field, float fallback);

}  // namespace crownfield
