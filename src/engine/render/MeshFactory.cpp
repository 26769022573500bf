/*
 * Generates triangle meshes for simple shapes around the origin. Solids go through
 * FlatMeshBuilder: Box feeds it quads, while cylinder, cone, sphere and capsule describe a profile
 * that Lathe spins into bands of faces. Disc, sector, ring and plane lie flat in the xz plane and
 * share vertices. Both ways correct the winding from a computed normal, so corners may be given in
 * either direction, and both end in Mesh::Finish.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine::render {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Triangles with their own vertices, so each face keeps its own normal.
class FlatMeshBuilder {
public:
    // Winds the triangle so its normal points along `outward`.
    void Triangle(Vector3 a, Vector3 b, Vector3 c, const Vector3& outward) {
        // With c - a first, the order a, b, c is counter-clockwise seen from the side the normal
        // points to: a at the origin, b = (1, 0, 0) and c = (0, 0, 1) give (0, 1, 0).
        Vector3 normal = Vector3::Cross(c - a, b - a);
        // The length is twice the area, so triangles below about 5e-8 square units are dropped
        // before a near-zero normal is normalized.
        if (normal.SqrMagnitude() < 1e-14f)
            return;  // collapsed, nothing to see
        if (Vector3::Dot(normal, outward) < 0.0f) {
            // Swapping two corners reverses the winding, so the normal must be negated with it.
            std::swap(b, c);
            normal = -normal;
        }
        normal = normal.Normalized();
        for (const Vector3& corner : {a, b, c}) {
            mesh_.indices.push_back(static_cast<uint32_t>(mesh_.positions.size()));
            mesh_.positions.push_back(corner);
            mesh_.normals.push_back(normal);
        }
    }
    // A planar quad a-b-c-d (in order around its edge) as two triangles sharing its normal.
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
              const Vector3& outward) {
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }
    Mesh Finish() {
        mesh_.Finish();
        // Moves the mesh out, so a builder serves for one mesh.
        return std::move(mesh_);
    }

private:
    Mesh mesh_;
};

struct ProfilePoint {
    float radius;
    float y;
};

// 0 degrees lies on +z and 90 on +x.
Vector3 OnCircle(float radius, float y, float degrees) {
    float radians = degrees * kPi / 180.0f;
    return {radius * std::sin(radians), y, radius * std::cos(radians)};
}

// Spins a profile (top to bottom) around the y axis. The shape must be convex around the origin, which
// lets every face find its outside from its own centre.
Mesh Lathe(const std::vector<ProfilePoint>& profile, int segments) {
    segments = std::max(segments, 3);
    FlatMeshBuilder builder;
    for (size_t band = 0; band + 1 < profile.size(); ++band) {
        const ProfilePoint& top = profile[band];
        const ProfilePoint& bottom = profile[band + 1];
        for (int s = 0; s < segments; ++s) {
            // Both angles come from the index rather than a running sum, so one segment's end
            // matches the next one's start without drift.
            float from = 360.0f * s / segments;
            float to = 360.0f * (s + 1) / segments;
            Vector3 a = OnCircle(top.radius, top.y, from);
            Vector3 b = OnCircle(top.radius, top.y, to);
            Vector3 c = OnCircle(bottom.radius, bottom.y, to);
            Vector3 d = OnCircle(bottom.radius, bottom.y, from);
            // Only its sign against the normal matters, so it needs no unit length.
            Vector3 outward = (a + b + c + d) * 0.25f;
            // At a pole two corners coincide (a and b at the top, c and d at the bottom), so one
            // triangle covers the face.
            if (top.radius <= 0.0f)
                builder.Triangle(a, c, d, outward);
            else if (bottom.radius <= 0.0f)
                builder.Triangle(a, b, c, outward);
            else
                builder.Quad(a, b, c, d, outward);
        }
    }
    return builder.Finish();
}

// Quarter circle from the pole (angle 0) to the equator, as profile points from the top of a cap of
// radius `radius` centred at `centreY`.
void AddCap(std::vector<ProfilePoint>& profile, float radius, float centreY, int rings, bool upper) {
    for (int i = 0; i <= rings; ++i) {
        // The lower cap counts backwards so that both run from top to bottom, as Lathe expects.
        // With 2 rings the upper angles are 0, 45, 90 degrees and the lower 90, 45, 0. `rings`
        // must not be 0.
        float angle = 0.5f * kPi * (upper ? i : rings - i) / rings;
        float y = radius * std::cos(angle);
        profile.push_back({radius * std::sin(angle), centreY + (upper ? y : -y)});
    }
}

// A flat shape shares its vertices: all of them face up.
void AddFlatVertex(Mesh& mesh, const Vector3& position) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(Vector3::Up());
}

// Triangle a-b-c with vertex indices, wound to face up.
void AddUpTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
    // Takes the corners in the builder's order, but a collapsed triangle is kept here.
    Vector3 normal =
        Vector3::Cross(mesh.positions[c] - mesh.positions[a], mesh.positions[b] - mesh.positions[a]);
    if (normal.y < 0.0f)
        std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

}  // namespace

Mesh MeshFactory::Box(const Vector3& size) {
    const Vector3 h = size * 0.5f;
    FlatMeshBuilder builder;
    auto corner = [&](float x, float y, float z) { return Vector3{x * h.x, y * h.y, z * h.z}; };
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vector3 corners[4];
            const float u[4] = {-1, 1, 1, -1};
            const float v[4] = {-1, -1, 1, 1};
            for (int i = 0; i < 4; ++i) {
                // The face's own axis stays at `side` while the other two walk around the square.
                // For axis 1 and side 1 the corners are (-1, 1, -1), (-1, 1, 1), (1, 1, 1), (1, 1,
                // -1), scaled by the half size.
                float coords[3];
                coords[axis] = side;
                coords[(axis + 1) % 3] = u[i];
                coords[(axis + 2) % 3] = v[i];
                corners[i] = corner(coords[0], coords[1], coords[2]);
            }
            Vector3 outward;
            (axis == 0 ? outward.x : axis == 1 ? outward.y : outward.z) = side;
            builder.Quad(corners[0], corners[1], corners[2], corners[3], outward);
        }
    }
    return builder.Finish();
}

Mesh MeshFactory::Cylinder(float radius, float height, int segments) {
    float top = height * 0.5f;
    return Lathe({{0.0f, top}, {radius, top}, {radius, -top}, {0.0f, -top}}, segments);
}

Mesh MeshFactory::Cone(float radius, float height, int segments) {
    float top = height * 0.5f;
    return Lathe({{0.0f, top}, {radius, -top}, {0.0f, -top}}, segments);
}

Mesh MeshFactory::Sphere(float radius, int segments, int rings) {
    // One ring would leave only the two poles and no surface.
    rings = std::max(rings, 2);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        float angle = kPi * i / rings;
        // kPi is rounded, so its sine isn't exactly 0; writing 0 brings all segments together in
        // one point at the pole.
        profile.push_back({i == 0 || i == rings ? 0.0f : radius * std::sin(angle), radius * std::cos(angle)});
    }
    return Lathe(profile, segments);
}

Mesh MeshFactory::Capsule(float radius, float height, int segments, int capRings) {
    capRings = std::max(capRings, 1);
    // The height includes the caps, and this is half of what remains between them: radius 1 and
    // height 5 give 1.5, with tips at ±2.5. A height under two radii gives a full sphere, taller
    // than asked.
    float straight = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
    std::vector<ProfilePoint> profile;
    AddCap(profile, radius, straight, capRings, true);
    AddCap(profile, radius, -straight, capRings, false);
    // The upper cap added capRings + 1 points, so index capRings is its equator; the lower cap's
    // equator at the same place stays.
    if (straight <= 0.0f)
        profile.erase(profile.begin() + capRings);  // the equator would repeat
    return Lathe(profile, segments);
}

Mesh MeshFactory::Disc(float radius, int segments) {
    return DiscSector(radius, 0.0f, 360.0f, segments);
}

Mesh MeshFactory::DiscSector(float radius, float startDegrees, float endDegrees, int fullSegments) {
    Mesh mesh;
    // An end before the start clamps to 0 and leaves an empty mesh.
    float span = std::clamp(endDegrees - startDegrees, 0.0f, 360.0f);
    if (span > 0.0f) {
        // Scales the segments with the span, rounding up: 32 per circle gives 8 for 90 degrees and
        // 9 for 100. The small subtraction stops rounding error from adding a segment.
        int segments =
            std::max(1, static_cast<int>(std::ceil(std::max(fullSegments, 3) * span / 360.0f - 1e-4f)));
        AddFlatVertex(mesh, Vector3::Zero());
        for (int i = 0; i <= segments; ++i)
            AddFlatVertex(mesh, OnCircle(radius, 0.0f, startDegrees + span * i / segments));
        for (uint32_t i = 1; i <= static_cast<uint32_t>(segments); ++i)
            AddUpTriangle(mesh, 0, i, i + 1);
    }
    mesh.Finish();
    return mesh;
}

Mesh MeshFactory::Ring(float innerRadius, float outerRadius, int segments) {
    segments = std::max(segments, 3);
    Mesh mesh;
    // Vertices come in pairs, inner 2i and outer 2i + 1. The extra pair at 360 degrees repeats the
    // first, so the indices below need no wrapping.
    for (int i = 0; i <= segments; ++i) {
        float degrees = 360.0f * i / segments;
        AddFlatVertex(mesh, OnCircle(innerRadius, 0.0f, degrees));
        AddFlatVertex(mesh, OnCircle(outerRadius, 0.0f, degrees));
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        uint32_t inner = 2 * i, outer = 2 * i + 1, nextInner = 2 * i + 2, nextOuter = 2 * i + 3;
        AddUpTriangle(mesh, inner, outer, nextOuter);
        AddUpTriangle(mesh, inner, nextOuter, nextInner);
    }
    mesh.Finish();
    return mesh;
}

Mesh MeshFactory::Plane(float width, float depth) {
    Mesh mesh;
    float x = width * 0.5f, z = depth * 0.5f;
    for (const Vector3& corner : {Vector3{-x, 0, -z}, Vector3{x, 0, -z}, Vector3{x, 0, z}, Vector3{-x, 0, z}})
        AddFlatVertex(mesh, corner);
    AddUpTriangle(mesh, 0, 1, 2);
    AddUpTriangle(mesh, 0, 2, 3);
    mesh.Finish();
    return mesh;
}

}  // namespace engine::render
