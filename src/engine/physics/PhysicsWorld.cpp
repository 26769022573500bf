/*
 * Keeps a set of colliders in step with their scene objects and turns overlaps of trigger volumes
 * into enter and leave reports. A registered collider owns a slot, which indexes placed_ and
 * records_ and is also its proxy number in the grid. Step runs in a fixed order: sync the poses
 * and grid boxes, test the candidate pairs from the grid, then deliver the reports gathered in
 * pending_. Registering, unregistering and forgetting can happen between steps or from inside a
 * listener, so reports are queued first and sent later.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Box2dConversions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PlacedCollider.h"
#include "engine/physics/PlaneMapping.h"
#include "engine/physics/TriggerVolume.h"

namespace engine::physics {

namespace {

// Grid cells are a little larger than the game's small volumes (collectibles, sensors), so most of them
// sit in one to four cells and a cell holds a handful.
constexpr float kCellSize = 2.0f;

struct Pose {
    Vector2 position;
    float angle;
};

Pose PoseOf(const Collider& collider) {
    const Transform& transform = collider.GetTransform();
    return {ToPlane(transform.GetPosition()), PlaneAngle(transform.GetRotation())};
}

// Takes absolute values, so a mirrored object (scale -2) still gives positive sizes. The result's
// y is the world's z scale; the height scale plays no part.
Vector2 PlanarScaleOf(const Collider& collider) {
    Vector3 scale = collider.GetTransform().GetLossyScale();
    return {std::abs(scale.x), std::abs(scale.z)};
}

// Reports go out by the two volumes' registration numbers, listener first.
uint64_t ReportOrder(uint32_t listenerId, uint32_t otherId) {
    // The listener fills the high 32 bits, so sorting by this number groups by listener first:
    // listener 2 and other 5 give 2 * 2^32 + 5 = 8589934597. Registration ids are used because
    // slots get reused and say nothing about age.
    return (static_cast<uint64_t>(listenerId) << 32) | otherId;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : grid_(kCellSize) {
    registration_ = world.GetServices().Provide(*this);
    AdoptEnabledColliders(world);
}

PhysicsWorld::~PhysicsWorld() {
    // Walks known_ and not colliders_, because an unregistered collider can still point at this
    // world through world_.
    for (Collider* collider : known_) {
        collider->world_ = nullptr;
        collider->registered_ = false;
    }
}

void PhysicsWorld::AdoptEnabledColliders(const World& world) {
    for (Collider* collider : world.FindObjectsOfType<Collider>()) {
        // A collider already registered, here or with another physics world, is left where it is.
        if (collider->IsActiveAndEnabled() && !collider->registered_)
            Register(*collider);
    }
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.registered_)
        return;
    // A collider belongs to one physics world at a time. Leaving the old one drops the reports
    // still waiting there that name this collider.
    if (collider.world_ != nullptr && collider.world_ != this)
        collider.world_->Forget(collider, PendingReports::Drop);
    collider.world_ = this;
    known_.insert(&collider);
    // A collider that registers again gets a fresh id, so it counts as the newest even when it
    // returns to an old slot.
    collider.id_ = nextId_++;
    collider.index_ = colliders_.size();
    colliders_.push_back(&collider);
    Place(collider);
}

// Takes the collider out of the simulation but leaves world_ and known_ alone, so it can register
// again later; Forget cuts that tie too.
void PhysicsWorld::Unregister(Collider& collider) {
    if (!collider.registered_)
        return;
    // Must come before the slot is freed: the tracker keys pairs by slot, and a later collider may
    // take over this one.
    if (collider.AsTriggerVolume() != nullptr)
        pairs_.RemoveSlot(collider.slot_, pending_);
    grid_.Remove(collider.slot_);
    // An empty entry has a null collider, which SyncTransforms skips, and gives Place default
    // values to start from.
    placed_[collider.slot_] = {};
    records_[collider.slot_] = {};
    freeSlots_.push_back(collider.slot_);
    collider.registered_ = false;
    // Fills the gap with the last element, so removal takes constant time. Removing index 1 of 4
    // moves the collider at 3 to 1 and corrects its index_. When the collider is itself the last,
    // the assignments change nothing.
    Collider* last = colliders_.back();
    colliders_[collider.index_] = last;
    last->index_ = collider.index_;
    colliders_.pop_back();
}

// Unregisters first, so reports which that adds to pending_ are gathered with the older ones. They
// are sent only after the collider has left known_ and lost its world_, so a listener that calls
// back in meets a finished removal and an unchanging list.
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

void PhysicsWorld::Place(Collider& collider) {
    if (freeSlots_.empty()) {
        collider.slot_ = static_cast<uint32_t>(placed_.size());
        placed_.emplace_back();
        records_.emplace_back();
    } else {
        collider.slot_ = freeSlots_.back();
        freeSlots_.pop_back();
    }
    // Set before RefreshFilter, which returns early for an unregistered collider.
    collider.registered_ = true;
    PlacedCollider& placed = placed_[collider.slot_];
    PairRecord& record = records_[collider.slot_];
    placed.collider = &collider;
    placed.id = collider.id_;
    placed.object = &collider.GetObject();
    placed.transform = &collider.GetTransform();
    placed.volume = collider.AsTriggerVolume();
    record.object = placed.object;
    record.layerBit = PairRecord::LayerBit(placed.object->GetLayer());
    record.isVolume = placed.volume != nullptr;
    RefreshFilter(collider);
    placed.syncedRotation = placed.transform->GetRotation();
    const Pose pose = PoseOf(collider);
    // The pose has to be in place before BuildShapes, whose last step computes the world box from
    // it and enters the slot in the grid.
    placed.pose.Set(ToBox2d(pose.position), pose.angle);
    placed.syncedPosition = pose.position;
    placed.syncedAngle = pose.angle;
    BuildShapes(collider, PlanarScaleOf(collider));
}

void PhysicsWorld::RefreshFilter(const Collider& collider) {
    if (!collider.registered_)
        return;
    const PlacedCollider& placed = placed_[collider.slot_];
    // A collider that is no trigger volume keeps the record's default mask, which reacts to
    // nothing.
    if (placed.volume == nullptr)
        return;
    PairRecord& record = records_[collider.slot_];
    record.reactsTo = placed.volume->GetReactsTo();
    record.filtersTags = !placed.volume->GetTagFilter().empty();
}

// Scales the centre along with the footprint: centre x 1, z 2 under planar scale (2, 3) gives
// offset (2, 6). The scale is remembered in builtScale so that SyncSlot can tell when the shapes
// are out of date.
void PhysicsWorld::BuildShapes(Collider& collider, Vector2 planarScale) {
    PlacedCollider& placed = placed_[collider.slot_];
    placed.builtScale = planarScale;
    const Vector3& center = collider.GetCenter();
    const Vector2 offset{center.x * planarScale.x, center.z * planarScale.y};
    placed.Build(collider.GetFootprint(planarScale), offset, !collider.IsSolid(), records_[collider.slot_]);
    UpdateBounds(collider.slot_);
}

// Refresh also rewrites the world circle in the record, which Touch reads, so this must follow
// every change of pose or shapes.
void PhysicsWorld::UpdateBounds(uint32_t slot) {
    grid_.Move(slot, placed_[slot].Refresh(records_[slot]));
}

void PhysicsWorld::RebuildShape(Collider& collider) {
    // Nothing to do while unregistered, since Place builds the shapes from the current values on
    // registering.
    if (!collider.registered_)
        return;
    BuildShapes(collider, PlanarScaleOf(collider));
}

void PhysicsWorld::Step(float /*fixedDeltaTime*/) {
    SyncTransforms();
    CollectOverlaps();
    DeliverPending();
}

// In the order of the slots, which keeps the walk over the records in memory order.
void PhysicsWorld::SyncTransforms() {
    for (uint32_t slot = 0; slot < placed_.size(); ++slot) {
        if (placed_[slot].collider != nullptr)
            SyncSlot(slot);
    }
}

// The plane angle is worked out again only when the object turned.
void PhysicsWorld::SyncSlot(uint32_t slot) {
    PlacedCollider& placed = placed_[slot];
    const Transform& transform = *placed.transform;
    // Read at each sync, so a changed layer takes effect at the next step without registering
    // again.
    records_[slot].layerBit = PairRecord::LayerBit(placed.object->GetLayer());
    const Vector3 scale = transform.GetLossyScale();
    const Vector2 planarScale{std::abs(scale.x), std::abs(scale.z)};
    const Vector2 position = ToPlane(transform.GetPosition());
    const Quaternion rotation = transform.GetRotation();
    float angle = placed.syncedAngle;
    if (!(rotation == placed.syncedRotation)) {
        placed.syncedRotation = rotation;
        angle = PlaneAngle(rotation);
    }
    // Compares exactly, so an object at rest skips the grid. A turn that leaves the plane angle as
    // it was, or a move straight up, does not count as moving.
    const bool moved = position != placed.syncedPosition || angle != placed.syncedAngle;
    if (moved) {
        placed.pose.Set(ToBox2d(position), angle);
        placed.syncedPosition = position;
        placed.syncedAngle = angle;
    }
    // Rebuilding already updates the bounds with the pose set above, so the plain move is needed
    // only when the scale stayed the same.
    if (planarScale != placed.builtScale) {
        BuildShapes(*placed.collider, planarScale);
    } else if (moved) {
        UpdateBounds(slot);
    }
}

// Every two trigger volumes on different objects whose boxes overlap, at least one of them a trigger, are
// a pair while any shape of one touches a shape of the other; each side that reacts to the other hears of
// it.
void PhysicsWorld::CollectOverlaps() {
    // The pairs added between BeginStep and EndStep are this step's overlaps; EndStep puts the
    // resulting changes into pending_.
    pairs_.BeginStep();
    grid_.ForEachOverlappingPair([this](uint32_t a, uint32_t b) { CheckPair(a, b); });
    pairs_.EndStep(pending_);
}

void PhysicsWorld::CheckPair(uint32_t slotA, uint32_t slotB) {
    const PairRecord& a = records_[slotA];
    const PairRecord& b = records_[slotB];
    // Tests run from cheap to costly: flags in the records, then the layer and tag filters, and
    // the shapes only when at least one side would hear of it.
    if (!a.isVolume || !b.isVolume || (!a.sensor && !b.sensor) || a.object == b.object)
        return;
    const bool aHears = Hears(slotA, slotB);
    const bool bHears = Hears(slotB, slotA);
    if ((!aHears && !bHears) || !Touch(slotA, slotB))
        return;
    // Pairs are directed. If A's mask takes in B's layer but not the reverse, only A as listener
    // is added; if both react, two pairs are.
    if (aHears)
        AddPair(slotA, slotB);
    if (bHears)
        AddPair(slotB, slotA);
}

bool PhysicsWorld::Hears(uint32_t listenerSlot, uint32_t otherSlot) const {
    const PairRecord& listener = records_[listenerSlot];
    if (!listener.HearsLayerOf(records_[otherSlot]))
        return false;
    // The layer test comes first, and the volumes themselves are read only when the listener has a
    // tag filter.
    return !listener.filtersTags || placed_[listenerSlot].volume->ReactsTo(*placed_[otherSlot].volume);
}

bool PhysicsWorld::Touch(uint32_t slotA, uint32_t slotB) const {
    const PairRecord& a = records_[slotA];
    const PairRecord& b = records_[slotB];
    if (a.isCircle && b.isCircle)
        return CirclesOverlap(a.circleCentre, a.circleRadius, b.circleCentre, b.circleRadius);
    return placed_[slotA].Touches(placed_[slotB]);
}

// A pair that goes on costs one look in the tracker's table; only a new one reads the colliders' records.
void PhysicsWorld::AddPair(uint32_t listenerSlot, uint32_t otherSlot) {
    pairs_.AddOverlap(TriggerPairTracker::KeyOf(listenerSlot, otherSlot), [&] {
        const PlacedCollider& listener = placed_[listenerSlot];
        const PlacedCollider& other = placed_[otherSlot];
        return TriggerPairDetails{ReportOrder(listener.id, other.id), listener.volume, other.volume};
    });
}

// Listeners may make new reports while these are delivered (by disabling a volume, say); those wait for
// the next delivery. The list's storage goes round between the two members, so a steady step allocates
// nothing.
void PhysicsWorld::DeliverPending() {
    std::vector<TriggerReport> due = std::move(spareReports_);
    due.clear();
    // Leaves pending_ empty with the spare storage, so a report made during delivery cannot
    // disturb the loop over due.
    due.swap(pending_);
    for (const TriggerReport& report : due)
        Deliver(report);
    due.clear();
    spareReports_ = std::move(due);
}

void PhysicsWorld::Deliver(const TriggerReport& report) {
    if (report.listener->IsAlive())
        report.listener->Report(*report.other, report.entered);
}

// Returns the shared found_ buffer, so the result holds only until the next call and callers must
// finish with it first. The elements are slots, sorted by id: a newcomer with id 9 in reused slot
// 0 comes after id 2 in slot 1.
const std::vector<uint32_t>& PhysicsWorld::CollidersInBox(const PlaneBox& box) const {
    found_.clear();
    grid_.ForEachOverlapping(box, [this](uint32_t slot) { found_.push_back(slot); });
    std::sort(found_.begin(), found_.end(),
              [this](uint32_t a, uint32_t b) { return placed_[a].collider->id_ < placed_[b].collider->id_; });
    return found_;
}

}  // namespace engine::physics
