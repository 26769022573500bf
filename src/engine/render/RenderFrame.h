#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine::render {

// Everything one frame draws, gathered from the world on the CPU: the camera, the light, the meshes
// (solid ones and blended ones sorted back to front) and camera-facing quads (particles, labels, icons).
// A renderer turns it into pixels; tests read it directly.
struct RenderFrame {
    struct MeshDraw {
        std::shared_ptr<const Mesh> mesh;
        SubMesh range;
        Matrix4x4 model;
        Color color;     // lit; alpha is the final opacity
        Color emission;  // added after lighting
        float viewDepth = 0.0f;
    };
    struct BillboardVertex {
        Vector3 position;
        Vector2 uv;  // v = 0 is the texture's top row
        Color color;
    };
    // Quads sharing a texture and depth mode, drawn after the meshes.
    struct BillboardBatch {
        TextureId texture = kWhiteTexture;
        bool onTop = false;  // ignores depth: always visible
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    bool hasCamera = false;
    bool mirrored = false;  // the projection flips the picture, so front faces wind the other way
    int width = 0;
    int height = 0;
    Color clearColor{0.45f, 0.62f, 0.80f, 1.0f};
    Matrix4x4 view;
    Matrix4x4 projection;
    Matrix4x4 viewProjection;
    Vector3 cameraPosition;
    Vector3 cameraRight = Vector3::Right();
    Vector3 cameraUp = Vector3::Up();
    Vector3 cameraForward = Vector3::Forward();

    Vector3 lightDirection = Vector3{0.3f, -1.0f, 0.4f}.Normalized();  // the way the light travels
    Color lightColor{1.0f, 0.97f, 0.9f, 1.0f};
    Color ambientColor{0.42f, 0.45f, 0.5f, 1.0f};

    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparent;
    std::vector<BillboardVertex> billboardVertices;
    std::vector<uint32_t> billboardIndices;
    std::vector<BillboardBatch> billboardBatches;

    // The store billboard textures come from (fonts add their atlas here); may be null.
    TextureStore* textures = nullptr;

    // Skips meshes whose bounding sphere lies wholly outside the camera's view.
    void AddMesh(MeshDraw draw);
    bool IsInView(const Vector3& centre, float radius) const;
    // Corners counter-clockwise from the bottom left as seen by the camera, uvs in the same order.
    void AddQuad(const Vector3 (&corners)[4], const Vector2 (&uvs)[4], const Color& color, TextureId texture,
                 bool onTop);
    // A square or rectangle facing the camera, centred on `centre`, `size` in world units.
    void AddBillboard(const Vector3& centre, Vector2 size, Vector2 uvMin, Vector2 uvMax, const Color& color,
                      TextureId texture, bool onTop);
    // Blended meshes farthest first.
    void SortTransparent();
};

}  // namespace engine::render
