#include "engine/physics/PlacedCollider.h"

#include "engine/physics/Box2dConversions.h"

namespace engine::physics {

namespace {

constexpr float kBoundsMargin = 0.01f;

}  // namespace

// For two circles Box2D's distance routine finds the two centres as the closest points, measures the
// distance between them and takes off both radii (a distance under its epsilon counts as 0); the overlap
// test asks for a distance under ten epsilons.
bool CirclesOverlap(b2Vec2 centreA, float radiusA, b2Vec2 centreB, float radiusB) {
    const float between = b2Distance(centreA, centreB);
    if (between < b2_epsilon)
        return true;
    return b2Max(0.0f, between - radiusA - radiusB) < 10.0f * b2_epsilon;
}

void PhysicsWorld::PlacedCollider::Build(const Footprint& footprint, Vector2 offset, bool isSensor,
                                         PairRecord& record) {
    record.sensor = isSensor;
    shapes.clear();
    for (const FootprintCircle& circle : footprint.circles) {
        b2CircleShape shape;
        shape.m_p = ToBox2d(circle.centre + offset);
        shape.m_radius = circle.radius;
        shapes.emplace_back(shape);
    }
    for (const FootprintBox& box : footprint.boxes) {
        b2PolygonShape shape;
        shape.SetAsBox(box.halfExtents.x, box.halfExtents.y, ToBox2d(box.centre + offset), 0.0f);
        shapes.emplace_back(shape);
    }
    record.isCircle = shapes.size() == 1 && std::holds_alternative<b2CircleShape>(shapes.front());
    if (record.isCircle) {
        const b2CircleShape& circle = std::get<b2CircleShape>(shapes.front());
        localCircleCentre = circle.m_p;
        localCircleRadius = circle.m_radius;
    }
}

// A circle's box is worked out as Box2D's ComputeAABB works it out (the same sums in the same order).
PlaneBox PhysicsWorld::PlacedCollider::Refresh(PairRecord& record) const {
    const Vector2 margin{kBoundsMargin, kBoundsMargin};
    if (record.isCircle) {
        record.circleCentre = b2Mul(pose, localCircleCentre);
        record.circleRadius = localCircleRadius;
        const b2Vec2 reach(localCircleRadius, localCircleRadius);
        return {FromBox2d(record.circleCentre - reach) - margin,
                FromBox2d(record.circleCentre + reach) + margin};
    }
    if (shapes.empty())
        return {FromBox2d(pose.p), FromBox2d(pose.p)};
    b2AABB all;
    for (size_t i = 0; i < shapes.size(); ++i) {
        b2AABB one;
        ShapeOf(shapes[i]).ComputeAABB(&one, pose, 0);
        if (i == 0) {
            all = one;
        } else {
            all.Combine(one);
        }
    }
    return {FromBox2d(all.lowerBound) - margin, FromBox2d(all.upperBound) + margin};
}

bool PhysicsWorld::PlacedCollider::Touches(const PlacedCollider& other) const {
    for (const Shape& mine : shapes) {
        for (const Shape& theirs : other.shapes) {
            if (b2TestOverlap(&ShapeOf(mine), 0, &ShapeOf(theirs), 0, pose, other.pose))
                return true;
        }
    }
    return false;
}

}  // namespace engine::physics
