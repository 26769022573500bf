#pragma once

#include "engine/render/Mesh.h"

namespace engine::render {

// The game's low-poly shapes. Solids are centred on the origin; flat shapes (disc, sector, ring, plane)
// lie in the ground plane y = 0 and face up (+y). Angles on flat shapes start at +z ("12 o'clock" seen
// from above) and run clockwise seen from above, towards +x.
struct MeshFactory {
    static Mesh Box(const Vector3& size = Vector3::One());
    static Mesh Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 12);
    // Base at -height / 2, tip at +height / 2.
    static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 12);
    static Mesh Sphere(float radius = 0.5f, int segments = 12, int rings = 8);
    // `height` is the full height including both caps (at least 2 × radius).
    static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12, int capRings = 4);
    static Mesh Disc(float radius = 0.5f, int segments = 24);
    // A pie slice from `startDegrees` to `endDegrees`, with as many segments as that share of a full disc
    // of `fullSegments` (at least one): progress circles.
    static Mesh DiscSector(float radius, float startDegrees, float endDegrees, int fullSegments = 48);
    static Mesh Ring(float innerRadius = 0.4f, float outerRadius = 0.5f, int segments = 24);
    static Mesh Plane(float width = 1.0f, float depth = 1.0f);
};

}  // namespace engine::render
