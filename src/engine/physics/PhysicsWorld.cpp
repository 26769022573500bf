#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Box2dConversions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PlaneMapping.h"
#include "engine/physics/TriggerVolume.h"

namespace engine::physics {

namespace {

constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;

struct Pose {
    Vector2 position;
    float angle;
};

Pose PoseOf(const Collider& collider) {
    const Transform& transform = collider.GetTransform();
    return {ToPlane(transform.GetPosition()), PlaneAngle(transform.GetRotation())};
}

Vector2 PlanarScaleOf(const Collider& collider) {
    Vector3 scale = collider.GetTransform().GetLossyScale();
    return {std::abs(scale.x), std::abs(scale.z)};
}

uint64_t PairKey(uint32_t listenerId, uint32_t otherId) {
    return (static_cast<uint64_t>(listenerId) << 32) | otherId;
}

// Collects the fixtures whose fat bounds Box2D's broad phase finds in a box.
class FixtureCollector : public b2QueryCallback {
public:
    explicit FixtureCollector(std::vector<b2Fixture*>& found) : found_(found) {}
    bool ReportFixture(b2Fixture* fixture) override {
        found_.push_back(fixture);
        return true;
    }

private:
    std::vector<b2Fixture*>& found_;
};

// Box2D pairs only the fixtures of two trigger volumes on different objects, one of them a trigger.
// Every such pair is a sensor contact, so nothing ever pushes anything; the rest (blockers, two solid
// volumes) never become contacts at all.
class TriggerPairFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        if (!fixtureA->IsSensor() && !fixtureB->IsSensor())
            return false;
        Collider& a = *reinterpret_cast<Collider*>(fixtureA->GetUserData().pointer);
        Collider& b = *reinterpret_cast<Collider*>(fixtureB->GetUserData().pointer);
        return a.AsTriggerVolume() != nullptr && b.AsTriggerVolume() != nullptr &&
               &a.GetObject() != &b.GetObject();
    }
};

TriggerPairFilter triggerPairFilter;

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    world_->SetContactFilter(&triggerPairFilter);
    // Volumes are moved by hand every step: a sleeping body would keep stale contacts.
    world_->SetAllowSleeping(false);
    world_->SetContinuousPhysics(false);
    registration_ = world.GetServices().Provide(*this);
    AdoptEnabledColliders(world);
}

PhysicsWorld::~PhysicsWorld() {
    // The Box2D world frees the bodies; the colliders only forget them.
    for (Collider* collider : known_) {
        collider->world_ = nullptr;
        collider->body_ = nullptr;
    }
}

void PhysicsWorld::AdoptEnabledColliders(const World& world) {
    for (Collider* collider : world.FindObjectsOfType<Collider>()) {
        if (collider->IsActiveAndEnabled() && collider->body_ == nullptr)
            Register(*collider);
    }
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.body_ != nullptr)
        return;
    if (collider.world_ != nullptr && collider.world_ != this)
        collider.world_->Forget(collider, PendingReports::Drop);
    collider.world_ = this;
    known_.insert(&collider);
    collider.id_ = nextId_++;
    collider.index_ = colliders_.size();
    colliders_.push_back(&collider);
    CreateBody(collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.body_ == nullptr)
        return;
    if (TriggerVolume* volume = collider.AsTriggerVolume())
        pairs_.RemoveVolume(*volume, pending_);
    world_->DestroyBody(collider.body_);
    collider.body_ = nullptr;
    Collider* last = colliders_.back();
    colliders_[collider.index_] = last;
    last->index_ = collider.index_;
    colliders_.pop_back();
}

void PhysicsWorld::Forget(Collider& collider, PendingReports pending) {
    Unregister(collider);
    std::vector<TriggerReport> due;
    std::erase_if(pending_, [&](const TriggerReport& report) {
        if (report.listener != &collider && report.other != &collider)
            return false;
        due.push_back(report);
        return true;
    });
    known_.erase(&collider);
    collider.world_ = nullptr;
    if (pending == PendingReports::Deliver) {
        for (const TriggerReport& report : due)
            Deliver(report);
    }
}

void PhysicsWorld::CreateBody(Collider& collider) {
    const Pose pose = PoseOf(collider);
    b2BodyDef definition;
    // Trigger volumes are dynamic bodies only so that Box2D tracks their pairs (it never pairs two
    // kinematic bodies); with no gravity, no speed and sensor contacts only, nothing moves them.
    definition.type = collider.AsTriggerVolume() != nullptr ? b2_dynamicBody : b2_staticBody;
    definition.position = ToBox2d(pose.position);
    definition.angle = pose.angle;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    collider.body_ = world_->CreateBody(&definition);
    collider.syncedPosition_ = pose.position;
    collider.syncedAngle_ = pose.angle;
    BuildFixtures(collider, PlanarScaleOf(collider));
}

void PhysicsWorld::BuildFixtures(Collider& collider, Vector2 planarScale) {
    b2Body& body = *collider.body_;
    while (b2Fixture* fixture = body.GetFixtureList())
        body.DestroyFixture(fixture);
    collider.builtScale_ = planarScale;

    const Vector3& center = collider.GetCenter();
    const Vector2 offset{center.x * planarScale.x, center.z * planarScale.y};
    const Footprint footprint = collider.GetFootprint(planarScale);
    b2FixtureDef definition;
    definition.isSensor = !collider.IsSolid();
    definition.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    for (const FootprintCircle& circle : footprint.circles) {
        b2CircleShape shape;
        shape.m_p = ToBox2d(circle.centre + offset);
        shape.m_radius = circle.radius;
        definition.shape = &shape;
        body.CreateFixture(&definition);
    }
    for (const FootprintBox& box : footprint.boxes) {
        b2PolygonShape shape;
        shape.SetAsBox(box.halfExtents.x, box.halfExtents.y, ToBox2d(box.centre + offset), 0.0f);
        definition.shape = &shape;
        body.CreateFixture(&definition);
    }
}

void PhysicsWorld::RebuildShape(Collider& collider) {
    if (collider.body_ != nullptr)
        BuildFixtures(collider, PlanarScaleOf(collider));
}

void PhysicsWorld::Step(float /*fixedDeltaTime*/) {
    SyncTransforms();
    // Nothing in the Box2D world moves by itself: the volumes follow their objects and heights are the
    // bodies' own ballistics. A step of no time finds the new contacts and updates every contact's
    // touching state, without solving islands for bodies that have nothing to integrate.
    world_->Step(0.0f, kVelocityIterations, kPositionIterations);
    CollectOverlaps();
    DeliverPending();
}

void PhysicsWorld::SyncTransforms() {
    for (Collider* collider : colliders_)
        SyncCollider(*collider);
}

void PhysicsWorld::SyncCollider(Collider& collider) {
    const Vector2 scale = PlanarScaleOf(collider);
    if (scale != collider.builtScale_)
        BuildFixtures(collider, scale);
    const Pose pose = PoseOf(collider);
    if (pose.position == collider.syncedPosition_ && pose.angle == collider.syncedAngle_)
        return;
    collider.body_->SetTransform(ToBox2d(pose.position), pose.angle);
    collider.syncedPosition_ = pose.position;
    collider.syncedAngle_ = pose.angle;
}

void PhysicsWorld::CollectOverlaps() {
    pairs_.BeginStep();
    for (b2Contact* contact = world_->GetContactList(); contact != nullptr; contact = contact->GetNext()) {
        if (!contact->IsTouching())
            continue;
        Collider& a = ColliderOf(*contact->GetFixtureA());
        Collider& b = ColliderOf(*contact->GetFixtureB());
        TriggerVolume& volumeA = *a.AsTriggerVolume();
        TriggerVolume& volumeB = *b.AsTriggerVolume();
        if (volumeA.ReactsTo(volumeB))
            pairs_.AddOverlap(PairKey(a.id_, b.id_), volumeA, volumeB);
        if (volumeB.ReactsTo(volumeA))
            pairs_.AddOverlap(PairKey(b.id_, a.id_), volumeB, volumeA);
    }
    pairs_.EndStep(pending_);
}

void PhysicsWorld::DeliverPending() {
    std::vector<TriggerReport> due;
    due.swap(pending_);
    for (const TriggerReport& report : due)
        Deliver(report);
}

void PhysicsWorld::Deliver(const TriggerReport& report) {
    if (report.listener->IsAlive())
        report.listener->Report(*report.other, report.entered);
}

void PhysicsWorld::QueryFixtures(Vector2 lower, Vector2 upper, std::vector<b2Fixture*>& found) const {
    FixtureCollector collector(found);
    b2AABB bounds;
    bounds.lowerBound = ToBox2d(lower);
    bounds.upperBound = ToBox2d(upper);
    world_->QueryAABB(&collector, bounds);
}

Collider& PhysicsWorld::ColliderOf(b2Fixture& fixture) {
    return *reinterpret_cast<Collider*>(fixture.GetUserData().pointer);
}

}  // namespace engine::physics
