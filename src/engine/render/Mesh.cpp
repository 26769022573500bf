/*
 * Completes a mesh once its positions and indices are in place. Existing sub-meshes are kept, so
 * indices added after a first call stay outside them.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine::render {

void Mesh::Finish() {
    if (positions.empty()) {
        bounds = {};
    } else {
        // Starting from a real vertex keeps the origin out of the box.
        bounds = {positions.front(), positions.front()};
        for (const Vector3& p : positions) {
            bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y),
                          std::min(bounds.min.z, p.z)};
            bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y),
                          std::max(bounds.max.z, p.z)};
        }
    }
    if (subMeshes.empty())
        subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
}

}  // namespace engine::render
