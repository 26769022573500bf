#pragma once

#include <box2d/box2d.h>

#include <variant>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Footprint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeGrid.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::physics {

// A registered collider as its physics world keeps it: its outline as Box2D shapes in the collider's
// frame, the pose its object had at the last sync, and the box around the shapes there, which is the
// collider's box in the grid. Touching and overlap are Box2D's (polygons carry its thin skin). What a
// candidate pair needs is copied here at each sync, so finding the pairs reads these records alone.
struct PhysicsWorld::PlacedCollider {
    using Shape = std::variant<b2CircleShape, b2PolygonShape>;

    // What every candidate pair reads.
    PlaneBox bounds;
    uint32_t id = 0;
    int layer = 0;  // the object's, at the last sync
    LayerMask reactsTo = LayerMask::Nothing();
    bool sensor = false;       // a trigger's shapes: they report overlaps and never block
    bool filtersTags = false;  // a trigger volume with a tag filter: TriggerVolume::ReactsTo decides
    bool isCircle = false;     // one circle shape, at `circleCentre` in the world
    b2Vec2 circleCentre{0.0f, 0.0f};
    float circleRadius = 0.0f;
    const SceneObject* object = nullptr;
    TriggerVolume* volume = nullptr;  // the collider, when it is a trigger volume

    // The rest.
    Collider* collider = nullptr;  // null in a free slot
    const Transform* transform = nullptr;
    std::vector<Shape> shapes;
    b2Transform pose;
    Vector2 syncedPosition;
    Quaternion syncedRotation;
    float syncedAngle = 0.0f;
    Vector2 builtScale{1.0f, 1.0f};

    // Replaces the shapes with the footprint's, moved by `offset` in the collider's frame.
    void Build(const Footprint& footprint, Vector2 offset, bool isSensor);
    // After a change of the pose or the shapes: the circle's place and the box around the shapes, a
    // little wider than the shapes, so shapes that Box2D counts as touching (its tolerance is a few
    // millionths) always have overlapping boxes.
    void Refresh();
    // Whether a shape of this collider overlaps a shape of `other` where both stand, as Box2D's overlap
    // test says.
    bool Touches(const PlacedCollider& other) const;
    // Whether this trigger volume hears `other`: its layer mask and, when it has one, its tag filter.
    bool ReactsTo(const PlacedCollider& other) const;

    static const b2Shape& ShapeOf(const Shape& shape) {
        return std::visit([](const auto& s) -> const b2Shape& { return s; }, shape);
    }
};

// Box2D's overlap test of two circles at their world centres, worked out the way its distance routine
// works it out for two circles, to the bit, without the general routine's setup.
bool CirclesOverlap(b2Vec2 centreA, float radiusA, b2Vec2 centreB, float radiusB);

}  // namespace engine::physics
