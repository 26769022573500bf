#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine::render {

// Procedural meshes made once per set of parameters and shared by every renderer that uses them.
// Main thread only.
class MeshLibrary {
public:
    using MeshPtr = std::shared_ptr<const Mesh>;

    static MeshLibrary& Shared();

    MeshPtr Box(const Vector3& size = Vector3::One());
    MeshPtr Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 12);
    MeshPtr Cone(float radius = 0.5f, float height = 1.0f, int segments = 12);
    MeshPtr Sphere(float radius = 0.5f, int segments = 12, int rings = 8);
    MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12, int capRings = 4);
    MeshPtr Disc(float radius = 0.5f, int segments = 24);
    // End angles are kept to half a degree, so an animated progress circle reuses at most 721 meshes.
    MeshPtr DiscSector(float radius, float endDegrees, int fullSegments = 48);
    MeshPtr Ring(float innerRadius = 0.4f, float outerRadius = 0.5f, int segments = 24);
    MeshPtr Plane(float width = 1.0f, float depth = 1.0f);
    // A shape by its name with default sizes ("box", "cylinder", "cone", "sphere", "capsule", "disc",
    // "ring", "plane"); nullptr for other names.
    MeshPtr ByName(std::string_view shape);

    size_t CachedCount() const { return meshes_.size(); }

private:
    template <class Make>
    MeshPtr Cached(const std::string& key, Make&& make);

    std::map<std::string, MeshPtr, std::less<>> meshes_;
};

}  // namespace engine::render
