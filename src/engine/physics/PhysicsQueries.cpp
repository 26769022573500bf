// The physics world's queries: overlaps, rays and the sliding move of character movers.
#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Box2dConversions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneMapping.h"

namespace engine::physics {

namespace {

// A slide advances at most this share of the mover's radius between two contact checks.
constexpr float kSlideStepPerRadius = 0.5f;
constexpr float kMinimumSlideStep = 0.01f;
constexpr int kMaximumSlideSteps = 64;
constexpr int kPushOutPasses = 4;
// Overlaps shallower than this are contact, not penetration.
constexpr float kContactTolerance = 1e-5f;

bool SeenBy(Collider& collider, b2Fixture& fixture, LayerMask mask, TriggerQuery triggers) {
    if (triggers == TriggerQuery::Ignore && fixture.IsSensor())
        return false;
    return mask.Contains(collider.GetObject().GetLayer());
}

bool BelongsTo(const Collider& collider, const SceneObject* ignored) {
    if (ignored == nullptr)
        return false;
    const SceneObject& object = collider.GetObject();
    return &object == ignored || object.IsChildOf(*ignored);
}

// The contact of a solid fixture with a circle at `centre`; empty when they do not touch.
bool ContactWithCircle(b2Fixture& fixture, const b2CircleShape& circle, const b2Transform& circlePose,
                       b2WorldManifold& contact) {
    const b2Transform& pose = fixture.GetBody()->GetTransform();
    b2Manifold manifold;
    float shapeRadius = 0.0f;
    switch (fixture.GetType()) {
        case b2Shape::e_circle: {
            auto* shape = static_cast<const b2CircleShape*>(fixture.GetShape());
            b2CollideCircles(&manifold, shape, pose, &circle, circlePose);
            shapeRadius = shape->m_radius;
            break;
        }
        case b2Shape::e_polygon:
            // Box2D's skin around polygons is left out: movers stop at the box itself.
            b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(fixture.GetShape()), pose,
                                      &circle, circlePose);
            break;
        default:
            return false;
    }
    if (manifold.pointCount == 0)
        return false;
    contact.Initialize(&manifold, pose, shapeRadius, circlePose, circle.m_radius);
    return true;
}

}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, LayerMask mask,
                                                   TriggerQuery triggers) const {
    std::vector<Collider*> result;
    if (!(radius >= 0.0f))
        return result;
    const Vector2 plane = ToPlane(centre);
    const Vector2 reach{radius, radius};
    std::vector<b2Fixture*> fixtures;
    QueryFixtures(plane - reach, plane + reach, fixtures);

    b2CircleShape circle;
    circle.m_radius = std::max(radius, 1e-4f);
    const b2Transform circlePose(ToBox2d(plane), b2Rot(0.0f));
    for (b2Fixture* fixture : fixtures) {
        Collider& collider = ColliderOf(*fixture);
        if (!SeenBy(collider, *fixture, mask, triggers))
            continue;
        if (std::find(result.begin(), result.end(), &collider) != result.end())
            continue;
        if (b2TestOverlap(fixture->GetShape(), 0, &circle, 0, fixture->GetBody()->GetTransform(), circlePose))
            result.push_back(&collider);
    }
    std::sort(result.begin(), result.end(),
              [](const Collider* a, const Collider* b) { return a->id_ < b->id_; });
    return result;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, LayerMask mask,
                                                TriggerQuery triggers) const {
    const Vector2 heading = ToPlane(direction).Normalized();
    if (heading == Vector2::Zero() || !(maxDistance > 0.0f))
        return std::nullopt;

    class NearestHit : public b2RayCastCallback {
    public:
        NearestHit(LayerMask mask, TriggerQuery triggers) : mask_(mask), triggers_(triggers) {}
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider& collider = ColliderOf(*fixture);
            if (!SeenBy(collider, *fixture, mask_, triggers_))
                return -1.0f;  // look past it
            hit = {&collider, FromBox2d(point), FromBox2d(normal), fraction};
            return fraction;  // only nearer hits from now on
        }
        struct {
            Collider* collider = nullptr;
            Vector2 point;
            Vector2 normal;
            float fraction = 0.0f;
        } hit;

    private:
        LayerMask mask_;
        TriggerQuery triggers_;
    };

    NearestHit nearest(mask, triggers);
    const Vector2 start = ToPlane(origin);
    world_->RayCast(&nearest, ToBox2d(start), ToBox2d(start + heading * maxDistance));
    if (nearest.hit.collider == nullptr)
        return std::nullopt;
    return RaycastHit{nearest.hit.collider, FromPlane(nearest.hit.point, origin.y),
                      FromPlane(nearest.hit.normal, 0.0f), nearest.hit.fraction * maxDistance};
}

Vector2 PhysicsWorld::SlideCircle(Vector2 from, Vector2 delta, float radius, LayerMask mask,
                                  const SceneObject* ignored, bool& blocked) const {
    blocked = false;
    if (!(radius > 0.0f))
        return from + delta;
    const float maximumStep = std::max(radius * kSlideStepPerRadius, kMinimumSlideStep);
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
        const float into = Vector2::Dot(step, normal);
        if (into < 0.0f)
            step -= normal * into;
    }
    return position;
}

Vector2 PhysicsWorld::PushOutOfSolids(Vector2 centre, float radius, LayerMask mask,
                                      const SceneObject* ignored) const {
    b2CircleShape circle;
    circle.m_radius = radius;
    const Vector2 reach{radius + b2_polygonRadius, radius + b2_polygonRadius};
    std::vector<b2Fixture*> fixtures;
    Vector2 position = centre;
    for (int pass = 0; pass < kPushOutPasses; ++pass) {
        fixtures.clear();
        QueryFixtures(position - reach, position + reach, fixtures);
        bool moved = false;
        for (b2Fixture* fixture : fixtures) {
            Collider& collider = ColliderOf(*fixture);
            if (fixture->IsSensor() || !mask.Contains(collider.GetObject().GetLayer()) ||
                BelongsTo(collider, ignored))
                continue;
            b2WorldManifold contact;
            if (!ContactWithCircle(*fixture, circle, b2Transform(ToBox2d(position), b2Rot(0.0f)), contact))
                continue;
            const float separation = contact.separations[0];
            if (separation >= -kContactTolerance)
                continue;
            position += FromBox2d(contact.normal) * -separation;
            moved = true;
        }
        if (!moved)
            break;
    }
    return position - centre;
}

}  // namespace engine::physics
