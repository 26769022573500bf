/*
 * Builds procedural meshes on demand and returns the same shared mesh when a shape is asked for
 * again with equal parameters. The shape methods turn their arguments into a text key and pass it
 * to Cached with a lambda that calls MeshFactory, which runs only when the key is new. The map
 * keeps its own reference to what it built, so a mesh stays alive after its last renderer lets go.
 */
#include "engine/render/MeshLibrary.h"

#include <cmath>
#include <cstdio>

#include "engine/render/MeshFactory.h"

namespace engine::render {

namespace {

// Joins the shape name and the numbers, so a box of 1 × 0.5 × 2 becomes "box:1:0.5:2". The name
// keeps shapes with equal numbers apart. Six significant digits are kept, so sizes that differ
// only beyond them share one entry, built from whichever came first.
std::string Key(const char* shape, std::initializer_list<float> parameters) {
    std::string key = shape;
    char number[32];
    for (float parameter : parameters) {
        std::snprintf(number, sizeof number, ":%.6g", parameter);
        key += number;
    }
    return key;
}

}  // namespace

MeshLibrary& MeshLibrary::Shared() {
    static MeshLibrary library;
    return library;
}

template <class Make>
MeshLibrary::MeshPtr MeshLibrary::Cached(const std::string& key, Make&& make) {
    auto found = meshes_.find(key);
    if (found != meshes_.end())
        return found->second;
    // The mesh is built before the map is touched, so a throwing factory leaves no empty entry
    // behind.
    MeshPtr mesh = std::make_shared<const Mesh>(make());
    meshes_.emplace(key, mesh);
    return mesh;
}

MeshLibrary::MeshPtr MeshLibrary::Box(const Vector3& size) {
    return Cached(Key("box", {size.x, size.y, size.z}), [&] { return MeshFactory::Box(size); });
}

MeshLibrary::MeshPtr MeshLibrary::Cylinder(float radius, float height, int segments) {
    return Cached(Key("cylinder", {radius, height, float(segments)}),
                  [&] { return MeshFactory::Cylinder(radius, height, segments); });
}

MeshLibrary::MeshPtr MeshLibrary::Cone(float radius, float height, int segments) {
    return Cached(Key("cone", {radius, height, float(segments)}),
                  [&] { return MeshFactory::Cone(radius, height, segments); });
}

MeshLibrary::MeshPtr MeshLibrary::Sphere(float radius, int segments, int rings) {
    return Cached(Key("sphere", {radius, float(segments), float(rings)}),
                  [&] { return MeshFactory::Sphere(radius, segments, rings); });
}

MeshLibrary::MeshPtr MeshLibrary::Capsule(float radius, float height, int segments, int capRings) {
    return Cached(Key("capsule", {radius, height, float(segments), float(capRings)}),
                  [&] { return MeshFactory::Capsule(radius, height, segments, capRings); });
}

MeshLibrary::MeshPtr MeshLibrary::Disc(float radius, int segments) {
    return Cached(Key("disc", {radius, float(segments)}),
                  [&] { return MeshFactory::Disc(radius, segments); });
}

MeshLibrary::MeshPtr MeshLibrary::DiscSector(float radius, float endDegrees, int fullSegments) {
    // Rounds to the nearest half degree: 90.3 doubles to 180.6, rounds to 181 and halves to 90.5.
    // The key and the factory must both use the rounded angle, or the cached mesh would depend on
    // which caller came first.
    float quantised = std::round(endDegrees * 2.0f) * 0.5f;
    return Cached(Key("sector", {radius, quantised, float(fullSegments)}),
                  [&] { return MeshFactory::DiscSector(radius, 0.0f, quantised, fullSegments); });
}

MeshLibrary::MeshPtr MeshLibrary::Ring(float innerRadius, float outerRadius, int segments) {
    return Cached(Key("ring", {innerRadius, outerRadius, float(segments)}),
                  [&] { return MeshFactory::Ring(innerRadius, outerRadius, segments); });
}

MeshLibrary::MeshPtr MeshLibrary::Plane(float width, float depth) {
    return Cached(Key("plane", {width, depth}), [&] { return MeshFactory::Plane(width, depth); });
}

// Matching is exact and case-sensitive. The sector is left out because its radius and end angle
// have no defaults.
MeshLibrary::MeshPtr MeshLibrary::ByName(std::string_view shape) {
    if (shape == "box")
        return Box();
    if (shape == "cylinder")
        return Cylinder();
    if (shape == "cone")
        return Cone();
    if (shape == "sphere")
        return Sphere();
    if (shape == "capsule")
        return Capsule();
    if (shape == "disc")
        return Disc();
    if (shape == "ring")
        return Ring();
    if (shape == "plane")
        return Plane();
    return nullptr;
}

}  // namespace engine::render
