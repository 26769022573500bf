// The physics world's queries: overlaps, rays and the sliding move of character movers.
#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Box2dConversions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlacedCollider.h"
#include "engine/physics/PlaneMapping.h"

namespace engine::physics {

namespace {

// A slide advances at most this share of the mover's radius between two contact checks.
constexpr float kSlideStepPerRadius = 0.5f;
// Applies to radii below 0.02, where half the radius would give needlessly many steps.
constexpr float kMinimumSlideStep = 0.01f;
// A longer move is still made in full, with each step longer than the usual maximum.
constexpr int kMaximumSlideSteps = 64;
// Leaving one solid can push the circle into another, as in a corner, so the search is repeated.
constexpr int kPushOutPasses = 4;
// Overlaps shallower than this are contact, not penetration.
constexpr float kContactTolerance = 1e-5f;

bool SeenBy(const Collider& collider, bool sensor, LayerMask mask, TriggerQuery triggers) {
    if (triggers == TriggerQuery::Ignore && sensor)
        return false;
    return mask.Contains(collider.GetObject().GetLayer());
}

bool BelongsTo(const Collider& collider, const SceneObject* ignored) {
    if (ignored == nullptr)
        return false;
    const SceneObject& object = collider.GetObject();
    return &object == ignored || object.IsChildOf(*ignored);
}

// The contact of a solid shape at `pose` with a circle; false when they do not touch.
bool ContactWithCircle(const b2Shape& solid, const b2Transform& pose, const b2CircleShape& circle,
                       const b2Transform& circlePose, b2WorldManifold& contact) {
    // The solid is passed as the first shape and the circle as the second, so the contact normal
    // points from the solid towards the circle, which is the way out.
    b2Manifold manifold;
    float shapeRadius = 0.0f;
    switch (solid.GetType()) {
        case b2Shape::e_circle: {
            const auto& shape = static_cast<const b2CircleShape&>(solid);
            b2CollideCircles(&manifold, &shape, pose, &circle, circlePose);
            shapeRadius = shape.m_radius;
            break;
        }
        case b2Shape::e_polygon:
            // Box2D's skin around polygons is left out: movers stop at the box itself.
            b2CollidePolygonAndCircle(&manifold, &static_cast<const b2PolygonShape&>(solid), pose, &circle,
                                      circlePose);
            break;
        default:
            return false;
    }
    if (manifold.pointCount == 0)
        return false;
    // For a polygon shapeRadius is still 0, so the separation is measured from its bare faces. A
    // contact found within the skin can thus have a positive separation, which PushOutOfSolids
    // skips.
    contact.Initialize(&manifold, pose, shapeRadius, circlePose, circle.m_radius);
    return true;
}

}  // namespace

// Takes candidates from the box around the circle, filters them by sensor and layer, then tests
// their exact shapes. The height of the centre plays no part.
std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, LayerMask mask,
                                                   TriggerQuery triggers) const {
    std::vector<Collider*> result;
    // The negated test also rejects a NaN radius.
    if (!(radius >= 0.0f))
        return result;
    const Vector2 plane = ToPlane(centre);
    const Vector2 reach{radius, radius};
    b2CircleShape circle;
    // A radius of zero is allowed and acts as a query at a point, using a tiny circle.
    circle.m_radius = std::max(radius, 1e-4f);
    const b2Transform circlePose(ToBox2d(plane), b2Rot(0.0f));
    for (uint32_t slot : CollidersInBox({plane - reach, plane + reach})) {
        const PlacedCollider& placed = placed_[slot];
        if (!SeenBy(*placed.collider, records_[slot].sensor, mask, triggers))
            continue;
        for (const PlacedCollider::Shape& shape : placed.shapes) {
            if (b2TestOverlap(&PlacedCollider::ShapeOf(shape), 0, &circle, 0, placed.pose, circlePose)) {
                result.push_back(placed.collider);
                // One touching shape is enough; going on could add the same collider again for its
                // other shapes.
                break;
            }
        }
    }
    return result;
}

// The nearest hit wins; of hits at the same distance, the collider that joined the world first.
std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, LayerMask mask,
                                                TriggerQuery triggers) const {
    // The height part of the direction is dropped, so a straight up or down ray has no heading and
    // hits nothing.
    const Vector2 heading = ToPlane(direction).Normalized();
    if (heading == Vector2::Zero() || !(maxDistance > 0.0f))
        return std::nullopt;
    const Vector2 start = ToPlane(origin);
    const Vector2 end = start + heading * maxDistance;
    b2RayCastInput input;
    input.p1 = ToBox2d(start);
    input.p2 = ToBox2d(end);
    input.maxFraction = 1.0f;
    Collider* nearest = nullptr;
    b2Vec2 normal(0.0f, 0.0f);
    grid_.ForEachAlongSegment(start, end, [&](uint32_t slot) {
        const PlacedCollider& placed = placed_[slot];
        if (!SeenBy(*placed.collider, records_[slot].sensor, mask, triggers))
            return input.maxFraction;
        for (const PlacedCollider::Shape& shape : placed.shapes) {
            b2RayCastOutput output;
            // Each accepted hit lowers input.maxFraction, so later shapes can only report a hit as
            // near or nearer. Box2D reports no hit for a ray that starts inside the shape.
            if (!PlacedCollider::ShapeOf(shape).RayCast(&output, input, placed.pose, 0))
                continue;
            // Comparing ids settles a tie without depending on the order in which the grid visits
            // the colliders.
            const bool tie = output.fraction == input.maxFraction;
            if (tie && nearest != nullptr && nearest->id_ < placed.collider->id_)
                continue;
            nearest = placed.collider;
            normal = output.normal;
            input.maxFraction = output.fraction;
        }
        return input.maxFraction;
    });
    if (nearest == nullptr)
        return std::nullopt;
    const float fraction = input.maxFraction;
    // The fraction is relative to the whole ray, and heading has length 1, so a fraction of 0.25
    // with maxDistance 20 means a distance of 5.
    const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
    return RaycastHit{nearest, FromPlane(FromBox2d(point), origin.y), FromPlane(FromBox2d(normal), 0.0f),
                      fraction * maxDistance};
}

// Walks the move in short steps, pushing the circle out of solids after each one, and returns the
// end position. `blocked` is set if any step needed a push.
Vector2 PhysicsWorld::SlideCircle(Vector2 from, Vector2 delta, float radius, LayerMask mask,
                                  const SceneObject* ignored, bool& blocked) const {
    blocked = false;
    // Without a positive radius there is nothing to collide, so the whole move is granted.
    if (!(radius > 0.0f))
        return from + delta;
    const float maximumStep = std::max(radius * kSlideStepPerRadius, kMinimumSlideStep);
    // With radius 0.5 a step is at most 0.25, so a move of length 1 takes 4 steps. The lower bound
    // of 1 keeps the division below valid for a zero move, which still pushes the circle out of an
    // overlap.
    const int steps =
        std::clamp(static_cast<int>(std::ceil(delta.Magnitude() / maximumStep)), 1, kMaximumSlideSteps);
    Vector2 step = delta / static_cast<float>(steps);
    Vector2 position = from;
    for (int i = 0; i < steps; ++i) {
        position += step;
        const Vector2 push = PushOutOfSolids(position, radius, mask, ignored);
        if (push == Vector2::Zero())
            continue;
        blocked = true;
        position += push;
        // What is left of the move keeps only its part along the wall.
        const Vector2 normal = push.Normalized();
        // A negative value means the step heads into the wall. Step (0.2, 0.1) against normal (-1,
        // 0) gives -0.2, and the step becomes (0, 0.1) for the rest of the move.
        const float into = Vector2::Dot(step, normal);
        if (into < 0.0f)
            step -= normal * into;
    }
    return position;
}

// Solids are pushed out of in the order they joined the world.
Vector2 PhysicsWorld::PushOutOfSolids(Vector2 centre, float radius, LayerMask mask,
                                      const SceneObject* ignored) const {
    b2CircleShape circle;
    circle.m_radius = radius;
    // Widened by Box2D's polygon skin, the distance at which its polygon test starts to report
    // contacts.
    const Vector2 reach{radius + b2_polygonRadius, radius + b2_polygonRadius};
    Vector2 position = centre;
    for (int pass = 0; pass < kPushOutPasses; ++pass) {
        bool moved = false;
        // Candidates are gathered around the position at the start of the pass; the next pass
        // gathers them again from where the pushes led.
        for (uint32_t slot : CollidersInBox({position - reach, position + reach})) {
            const PlacedCollider& placed = placed_[slot];
            if (records_[slot].sensor || !mask.Contains(placed.collider->GetObject().GetLayer()) ||
                BelongsTo(*placed.collider, ignored))
                continue;
            for (const PlacedCollider::Shape& shape : placed.shapes) {
                b2WorldManifold contact;
                if (!ContactWithCircle(PlacedCollider::ShapeOf(shape), placed.pose, circle,
                                       b2Transform(ToBox2d(position), b2Rot(0.0f)), contact))
                    continue;
                // Negative when the shapes overlap. A separation of -0.1 with normal (1, 0) moves
                // the circle 0.1 along x, and the shapes after it are tested against the moved
                // position.
                const float separation = contact.separations[0];
                if (separation >= -kContactTolerance)
                    continue;
                position += FromBox2d(contact.normal) * -separation;
                moved = true;
            }
        }
        if (!moved)
            break;
    }
    // Exactly zero when nothing was penetrated, which SlideCircle relies on to tell a free step
    // from a blocked one.
    return position - centre;
}

}  // namespace engine::physics
