#pragma once

#include "engine/math/Vector3.h"

namespace engine::navigation {

// A rectangle of a land tile that agents may not walk on (a building's footprint, a rock, a pond),
// in world x/z. Agents keep their radius away from it.
struct BlockedArea {
    float minX = 0.0f;
    float minZ = 0.0f;
    float maxX = 0.0f;
    float maxZ = 0.0f;

    static BlockedArea Around(const Vector3& centre, float halfWidthX, float halfWidthZ) {
        return {centre.x - halfWidthX, centre.z - halfWidthZ, centre.x + halfWidthX, centre.z + halfWidthZ};
    }
};

}  // namespace engine::navigation
