#pragma once

#include <box2d/box2d.h>

#include <cstdint>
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

// What finding the pairs reads of a registered collider, 32 bytes in a dense array by slot: the walk over
// candidate pairs meets the colliders in no useful order, so it must touch as few cache lines as it can.
// Written when the collider is placed, when its filter changes and at each sync; a free slot's record
// is no volume.
struct PhysicsWorld::PairRecord {
    b2Vec2 circleCentre{0.0f, 0.0f};  // with isCircle: the one circle, in the world
    float circleRadius = 0.0f;
    uint32_t layerBit = 0;  // the object's layer at the last sync as a mask bit; 0 for no valid layer
    const SceneObject* object = nullptr;
    LayerMask reactsTo = LayerMask::Nothing();
    bool isVolume = false;
    bool sensor = false;       // a trigger's shapes: they report overlaps and never block
    bool filtersTags = false;  // a trigger volume with a tag filter: TriggerVolume::ReactsTo decides
    bool isCircle = false;     // one circle shape

    static uint32_t LayerBit(int layer) {
        return layer >= 0 && layer < Layers::kCount ? 1u << static_cast<uint32_t>(layer) : 0u;
    }
    // Whether this volume's layer mask takes in `other`'s layer (the tag filter is the caller's).
    bool HearsLayerOf(const PairRecord& other) const { return (reactsTo.bits & other.layerBit) != 0; }
};

// A registered collider as its physics world keeps it apart from its pair record: its outline as Box2D
// shapes in the collider's frame, the pose its object had at the last sync, and what the sync compares
// against. Touching and overlap are Box2D's (polygons carry its thin skin).
struct PhysicsWorld::PlacedCollider {
    using Shape = std::variant<b2CircleShape, b2PolygonShape>;

    uint32_t id = 0;
    Collider* collider = nullptr;     // null in a free slot
    TriggerVolume* volume = nullptr;  // the collider, when it is a trigger volume
    const SceneObject* object = nullptr;
    const Transform* transform = nullptr;
    std::vector<Shape> shapes;
    // With a single circle shape: the circle in the collider's frame, so syncing a circle reads no shape.
    b2Vec2 localCircleCentre{0.0f, 0.0f};
    float localCircleRadius = 0.0f;
    b2Transform pose;
    Vector2 syncedPosition;
    Quaternion syncedRotation;
    float syncedAngle = 0.0f;
    Vector2 builtScale{1.0f, 1.0f};

    // Replaces the shapes with the footprint's, moved by `offset` in the collider's frame; sets the
    // record's sensor and circle flags.
    void Build(const Footprint& footprint, Vector2 offset, bool isSensor, PairRecord& record);
    // After a change of the pose or the shapes: the record's circle, and the box around the shapes, a
    // little wider than the shapes, so shapes that Box2D counts as touching (its tolerance is a few
    // millionths) always have overlapping boxes.
    PlaneBox Refresh(PairRecord& record) const;
    // Whether a shape of this collider overlaps a shape of `other` where both stand, as Box2D's overlap
    // test says.
    bool Touches(const PlacedCollider& other) const;

    static const b2Shape& ShapeOf(const Shape& shape) {
        return std::visit([](const auto& s) -> const b2Shape& { return s; }, shape);
    }
};

// Box2D's overlap test of two circles at their world centres, worked out the way its distance routine
// works it out for two circles, to the bit, without the general routine's setup.
bool CirclesOverlap(b2Vec2 centreA, float radiusA, b2Vec2 centreB, float radiusB);

}  // namespace engine::physics
