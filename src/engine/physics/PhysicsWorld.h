#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Services.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ShapeGrid.h"
#include "engine/physics/TriggerPairTracker.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace engine::physics {

class Collider;

// Whether a query sees trigger volumes.
enum class TriggerQuery { Include, Ignore };

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;   // at the ray's height
    Vector3 normal;  // on the plane
    float distance = 0.0f;
};

// The ground-plane physics of one scene world, registered in that world's services while it lives. The
// world's colliders join it while they are active and enabled (a physics world made after the level adopts
// the ones already enabled). Each collider is a set of Box2D shapes at its object's pose, found through a
// grid of the plane (ShapeGrid), so a step's cost follows the number of colliders at any size of the
// field. Each step follows the colliders' objects, finds which trigger volumes overlap, turns the changes
// into enters and leaves and delivers them after that; a steady step allocates nothing. Queries see the
// colliders where the last step (or SyncTransforms) left them.
class PhysicsWorld {
public:
    // Takes the place of the physics world `world` had in its services; the colliders that one holds stay
    // with it until they are enabled again.
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step of the frame loop, on real time. Nothing on the plane moves by itself (volumes
    // follow their objects, Body integrates heights in its own fixed update), so the step only finds the
    // overlaps and the step's length matters to the caller alone.
    void Step(float fixedDeltaTime);
    // Moves every registered collider to its object's pose now.
    void SyncTransforms();

    // Colliders on a layer of `mask` whose shapes touch the circle of `radius` around `centre` on the
    // plane, in the order they joined the world.
    std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius,
                                         LayerMask mask = LayerMask::Everything(),
                                         TriggerQuery triggers = TriggerQuery::Include) const;
    // The nearest collider on a layer of `mask` along the ray's direction on the plane, within
    // `maxDistance`. A ray that starts inside a shape does not hit that shape.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                      LayerMask mask = LayerMask::Everything(),
                                      TriggerQuery triggers = TriggerQuery::Include) const;
    // Moves a circle of `radius` from `from` by `delta` on the plane, sliding along the solid colliders
    // on a layer of `mask` that belong neither to `ignored` nor to its descendants. Sets `blocked` when
    // a collider took part of the move. Long moves go in short steps, so thin walls hold.
    Vector2 SlideCircle(Vector2 from, Vector2 delta, float radius, LayerMask mask, const SceneObject* ignored,
                        bool& blocked) const;

    size_t ColliderCount() const { return colliders_.size(); }
    // Directed pairs (a volume that reacts to another) overlapping after the last step.
    size_t TriggerPairCount() const { return pairs_.PairCount(); }

    // What becomes of reports still waiting when a collider goes away.
    enum class PendingReports { Deliver, Drop };

private:
    friend class Collider;
    struct PairRecord;      // what finding the pairs reads of a collider (PlacedCollider.h)
    struct PlacedCollider;  // the rest: a registered collider's shapes and pose (PlacedCollider.h)

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Forget(Collider& collider, PendingReports pending);
    void RebuildShape(Collider& collider);
    void AdoptEnabledColliders(const World& world);

    void Place(Collider& collider);
    // After a change of what a trigger volume reacts to.
    void RefreshFilter(const Collider& collider);
    void BuildShapes(Collider& collider, Vector2 planarScale);
    // Moves the collider's box in the grid to where its shapes are now.
    void UpdateBounds(uint32_t slot);
    void SyncSlot(uint32_t slot);
    void CollectOverlaps();
    void CheckPair(uint32_t slotA, uint32_t slotB);
    bool Touch(uint32_t slotA, uint32_t slotB) const;
    bool Hears(uint32_t listenerSlot, uint32_t otherSlot) const;
    void AddPair(uint32_t listenerSlot, uint32_t otherSlot);
    void DeliverPending();
    static void Deliver(const TriggerReport& report);

    // The registered colliders whose boxes touch `box`, in the order they joined the world.
    const std::vector<uint32_t>& CollidersInBox(const PlaneBox& box) const;
    Vector2 PushOutOfSolids(Vector2 centre, float radius, LayerMask mask, const SceneObject* ignored) const;

    std::vector<PairRecord> records_;     // by slot
    std::vector<PlacedCollider> placed_;  // by slot; free slots hold no collider
    std::vector<uint32_t> freeSlots_;
    ShapeGrid grid_;
    std::vector<Collider*> colliders_;     // registered now
    std::unordered_set<Collider*> known_;  // every collider whose world_ is this one
    TriggerPairTracker pairs_;
    std::vector<TriggerReport> pending_;
    std::vector<TriggerReport> spareReports_;  // storage the next delivery reuses
    mutable std::vector<uint32_t> found_;      // a query's colliders, reused
    uint32_t nextId_ = 1;
    ServiceRegistration registration_;  // last: it goes first
};

}  // namespace engine::physics
