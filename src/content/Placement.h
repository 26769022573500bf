#pragma once

#include "content/LevelNode.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace crownfield {

// Where a world-space prefab stands: "position" (required), "rotation" (degrees about x, y, z;
// optional) and "scale" (a uniform factor; optional, above 0 and at most kLargestScale).
struct Placement {
    // Beyond this a prefab's parts (and children, which scale with it) would leave the world.
    static constexpr float kLargestScale = 1000.0f;

    engine::Vector3 position;
    engine::Vector3 rotation;
    float scale = 1.0f;

    static Placement Read(LevelNode& entry);
    void ApplyTo(engine::Transform& transform) const;
};

// Numbers with a lower bound (sizes, prices, counts). Each reports a value out of its range at the field's
// path and gives the fallback instead, so one bad number never stops the rest of the level being read.
// An optional number that must be above 0 and at most `largest` (by default the world's bound: a size, a
// speed, an amount).
float ReadPositive(LevelNode& entry, std::string_view field, float fallback,
                   float largest = LevelNode::kWorldBound);
// An optional number that may be 0 but not below ("must not be negative").
float ReadNotNegative(LevelNode& entry, std::string_view field, float fallback);
// The same for a number the entry must have; 0 when it is missing or out of range.
float RequireNotNegative(LevelNode& entry, std::string_view field);
// An optional whole number of at least `least` ("must be at least 1").
int ReadAtLeast(LevelNode& entry, std::string_view field, int fallback, int least);

}  // namespace crownfield
