#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine::render {

// Axis-aligned box.
struct Bounds {
    Vector3 min;
    Vector3 max;

    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
};

// A run of indices drawn with one material slot.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// Triangles with one normal per vertex. The procedural shapes repeat vertices per face so every face is
// flat-shaded. Front faces wind counter-clockwise as seen from outside, on screen.
struct Mesh {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<uint32_t> indices;
    // Material slot i draws sub-mesh i; slots past the last sub-mesh draw the last one again.
    std::vector<SubMesh> subMeshes;
    Bounds bounds;

    size_t TriangleCount() const { return indices.size() / 3; }
    // Recomputes the bounds and, when none were set, makes one sub-mesh of all indices.
    void Finish();
};

}  // namespace engine::render
