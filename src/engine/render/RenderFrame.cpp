/*
 * Collects what one frame will draw: meshes are culled and split by alpha into opaque and
 * transparent lists, and quads are packed into shared arrays cut into batches. The camera fields
 * and view-projection matrix must be set before anything is added, because culling, depth and
 * billboard corners use them at once. SortTransparent has to follow the last AddMesh.
 */
#include "engine/render/RenderFrame.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

// The first three columns are the model's transformed axes, and their lengths are its scales.
// Squares are compared so that one root at the end is enough.
float LargestScale(const Matrix4x4& model) {
    float largest = 0.0f;
    for (int column = 0; column < 3; ++column) {
        Vector3 axis{model(0, column), model(1, column), model(2, column)};
        largest = std::max(largest, axis.SqrMagnitude());
    }
    return std::sqrt(largest);
}

}  // namespace

bool RenderFrame::IsInView(const Vector3& centre, float radius) const {
    // The six planes of the view volume from the rows of the view-projection matrix.
    const Matrix4x4& m = viewProjection;
    for (int row = 0; row < 3; ++row) {
        for (float sign : {1.0f, -1.0f}) {
            float a = m(3, 0) + sign * m(row, 0);
            float b = m(3, 1) + sign * m(row, 1);
            float c = m(3, 2) + sign * m(row, 2);
            float d = m(3, 3) + sign * m(row, 3);
            float length = std::sqrt(a * a + b * b + c * c);
            // Dividing by the normal's length gives a signed distance, negative outside. With
            // radius 1, a centre at -1.5 is rejected and one at -0.5 still reaches in. A plane
            // with no normal is skipped to avoid dividing by zero.
            if (length > 0.0f && (a * centre.x + b * centre.y + c * centre.z + d) / length < -radius)
                return false;
        }
    }
    return true;
}

void RenderFrame::AddMesh(MeshDraw draw) {
    Vector3 centre = draw.model.MultiplyPoint3x4(draw.mesh->bounds.Center());
    // Half the box diagonal times the largest scale encloses the mesh however it is turned: a unit
    // cube scaled by 2 gets about 1.73. The mesh must not be null.
    float radius = draw.mesh->bounds.Size().Magnitude() * 0.5f * LargestScale(draw.model);
    if (hasCamera && !IsInView(centre, radius))
        return;
    // Depth is measured along the view direction, not as straight distance to the camera.
    draw.viewDepth = Vector3::Dot(centre - cameraPosition, cameraForward);
    if (draw.color.a < 1.0f)
        transparent.push_back(std::move(draw));
    else
        opaque.push_back(std::move(draw));
}

void RenderFrame::AddQuad(const Vector3 (&corners)[4], const Vector2 (&uvs)[4], const Color& color,
                          TextureId texture, bool onTop) {
    uint32_t base = static_cast<uint32_t>(billboardVertices.size());
    for (int i = 0; i < 4; ++i)
        billboardVertices.push_back({corners[i], uvs[i], color});
    for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u})
        billboardIndices.push_back(base + index);
    // Only the last batch can be extended, which preserves the order in which quads were added.
    if (billboardBatches.empty() || billboardBatches.back().texture != texture ||
        billboardBatches.back().onTop != onTop) {
        // The six indices are already stored, so the batch starts six back; its count starts at 0
        // because the line below adds them.
        billboardBatches.push_back({texture, onTop, static_cast<uint32_t>(billboardIndices.size()) - 6, 0});
    }
    billboardBatches.back().indexCount += 6;
}

void RenderFrame::AddBillboard(const Vector3& centre, Vector2 size, Vector2 uvMin, Vector2 uvMax,
                               const Color& color, TextureId texture, bool onTop) {
    Vector3 right = cameraRight * (size.x * 0.5f);
    Vector3 up = cameraUp * (size.y * 0.5f);
    const Vector3 corners[4] = {centre - right - up, centre + right - up, centre + right + up,
                                centre - right + up};
    // The bottom corners take the larger v, so uvMin belongs to the top left corner.
    const Vector2 uvs[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
    AddQuad(corners, uvs, color, texture, onTop);
}

void RenderFrame::SortTransparent() {
    // Farthest first, so nearer surfaces blend over those behind. Stability keeps equal depths,
    // such as the slots of one mesh, in the order added.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const MeshDraw& a, const MeshDraw& b) { return a.viewDepth > b.viewDepth; });
}

}  // namespace engine::render
