/*
 * Gives a storage's worker its body and its actions, while the four states decide when to use
 * them. A round picks a node with NextResource, fixes a point with GetHarvestPosition, walks,
 * strikes through Harvest, and empties the load with Store at the point from GetStorePosition. The
 * Can... tests measure against the points stored by those two calls, so the points must be fetched
 * first. Pieces knocked loose fly to the worker after a delay and add to the load only on arrival.
 * Every frame the walking speed, the facing and the animator are updated from the agent.
 */
#include "resources/logistics/WorkerController.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/DelayedCall.h"
#include "idle/ScaledTime.h"
#include "resources/logistics/StorageController.h"
#include "resources/logistics/WorkerHarvestState.h"
#include "resources/logistics/WorkerIdleState.h"
#include "resources/logistics/WorkerStoreState.h"
#include "resources/logistics/WorkerWalkToResourceState.h"

namespace crownfield {

namespace {

// Below this a velocity counts as standing.
constexpr float kStandingSpeed = 1e-3f;

engine::Vector3 Flat(engine::Vector3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

// A copy takes over the settings and the model's handles only. Storage, node, load, awaited pieces
// and speed modifier start at their defaults, so a new worker carries nothing and must be given
// its storage; agent and state machine are found again in Awake.
WorkerController::WorkerController(const WorkerController& other)
    : Component(other),
      maxAmount(other.maxAmount),
      damage(other.damage),
      minHarvestDistance(other.minHarvestDistance),
      minStoreDistance(other.minStoreDistance),
      walkSpeed(other.walkSpeed),
      animator_(other.animator_),
      loadLook_(other.loadLook_) {}

StorageController* WorkerController::Storage() const {
    return storage_.Get();
}

void WorkerController::SetStorage(StorageController* storage) {
    storage_ = storage;
}

void WorkerController::Awake() {
    StateMachine& machine = GetObject().GetOrAddComponent<StateMachine>();
    stateMachine_ = &machine;
    // Every state is there from the start: a state first added while the game runs would make the world
    // sort its components again, once for each worker.
    machine.GetState<WorkerIdleState>();
    machine.GetState<WorkerWalkToResourceState>();
    machine.GetState<WorkerHarvestState>();
    machine.GetState<WorkerStoreState>();
    if (auto* agent = GetObject().GetComponent<engine::navigation::NavigationAgent>()) {
        agent_ = agent;
        // Face does the turning, also while the worker stands, when an agent has no direction to
        // offer.
        agent->updateRotation = false;
        // The workers of one storage give way to each other in their order, so they do not push about.
        agent->avoidancePriority =
            std::min(engine::navigation::AvoidancePriority::kLeastImportant,
                     agent->avoidancePriority + std::max(0, GetObject().GetSiblingIndex()));
    }
}

void WorkerController::Start() {
    ChangeState<WorkerIdleState>();
}

void WorkerController::Update() {
    // The load's look follows the amount itself, so collecting and storing need not switch it.
    if (engine::SceneObject* load = loadLook_.Get())
        load->SetActive(amount_ > 0.0f);
    ApplyWalkSpeed();
    Face();
    FeedAnimator();
}

// An agent on the surface is warped so that it stays with the object; otherwise, or if the warp
// fails, the transform is set directly.
void WorkerController::Move(const engine::Vector3& position) {
    engine::navigation::NavigationAgent* agent = agent_.Get();
    if (agent != nullptr && agent->IsOnSurface() && agent->Warp(position))
        return;
    GetTransform().SetPosition(position);
}

bool WorkerController::SetDestination(const engine::Vector3& position) {
    engine::navigation::NavigationAgent* agent = agent_.Get();
    if (agent == nullptr || !agent->IsOnSurface())
        return false;
    if (engine::Vector3::Distance(agent->PathEndPosition(), position) > REPATH_DISTANCE) {
        // Counts only real requests to the agent, not calls answered by the path it already has.
        ++pathRequests_;
        return agent->SetDestination(position);
    }
    return true;
}

// Draws a new random point on each call and stores it for HarvestWalkPoint and CanHarvest. Calling
// it again during a walk moves the goal, so it belongs at the start of one.
engine::Vector3 WorkerController::GetHarvestPosition() {
    const ResourceController* node = currentResource_.Get();
    if (node == nullptr) {
        // Without a node the goal is where the worker stands, so there is nowhere to walk.
        harvestPosition_ = GetTransform().GetPosition();
        return harvestPosition_;
    }
    // Sideways and upwards, not over the ground: the walk goes to the point below it.
    const engine::Vector2 offset = SceneRandom().InsideUnitCircle();
    harvestPosition_ = node->GetTransform().GetPosition() +
                       engine::Vector3{HARVEST_SPREAD * offset.x, HARVEST_SPREAD * offset.y, 0.0f};
    return harvestPosition_;
}

// Takes only the height from the node: with the node at (4, 1, 6) and a harvest position of (4.3,
// 1.2, 6) the worker walks to (4.3, 1, 6).
engine::Vector3 WorkerController::HarvestWalkPoint() const {
    const ResourceController* node = currentResource_.Get();
    const float ground = node != nullptr ? node->GetTransform().GetPosition().y : harvestPosition_.y;
    return {harvestPosition_.x, ground, harvestPosition_.z};
}

// The storage picks the point for this worker, and CanStore later measures to the stored result,
// not to the storage itself.
engine::Vector3 WorkerController::GetStorePosition() {
    if (StorageController* storage = storage_.Get())
        storePosition_ = storage->GetStorePosition(*this);
    else
        storePosition_ = GetTransform().GetPosition();
    return storePosition_;
}

// The trigger fires only when the name changes, so a state may call this every frame without
// setting the trigger again. The name is remembered even when there is no animator.
void WorkerController::SetAnimationState(std::string_view name) {
    if (name == animationState_)
        return;
    animationState_ = std::string(name);
    if (engine::animation::Animator* animator = animator_.Get())
        animator->SetTrigger(name);
}

bool WorkerController::IsValidResource(const ResourceController* node) const {
    return node != nullptr && node->IsAlive() && node->Unlocked() && node->CurrentHits() > 0;
}

// The index lives in the storage and is shared by its workers, so each call by any of them moves
// on to the following node and they spread out. One call tries one node: if that is not valid the
// index has still advanced, and the worker keeps its former node.
bool WorkerController::NextResource() {
    StorageController* storage = storage_.Get();
    if (storage == nullptr || storage->Resources().empty())
        return false;
    const int count = static_cast<int>(storage->Resources().size());
    int index = storage->ResourceIndex() + 1;
    // With three nodes an index of 2 becomes 3 and wraps to 0. An index that no longer fits a
    // shortened list starts over as well.
    if (index >= count || index < 0)
        index = 0;
    storage->SetResourceIndex(index);
    ResourceController* node = storage->Resources()[static_cast<size_t>(index)].Get();
    if (!IsValidResource(node))
        return false;
    currentResource_ = node;
    return true;
}

// The distance is to the drawn point with its height, not to the walk point on the ground, so
// minHarvestDistance must also cover the upward or downward offset.
bool WorkerController::CanHarvest() const {
    return HasValidResource() &&
           engine::Vector3::Distance(harvestPosition_, GetTransform().GetPosition()) < minHarvestDistance;
}

bool WorkerController::CanStore() const {
    const StorageController* storage = storage_.Get();
    return storage != nullptr &&
           engine::Vector3::Distance(storePosition_, GetTransform().GetPosition()) < minStoreDistance &&
           storage->CanAddAnyAmount();
}

void WorkerController::Store() {
    if (!CanStore())
        return;
    // What the storage returns replaces the load, so the load is never simply reset to zero here.
    amount_ = storage_->AddAvailableAmount(currency_, amount_);
}

// Called from the harvesting clip through WorkerAnimationEvents, so the strike falls on the clip's
// event. Each piece the hit reports goes to ScheduleCollect; the load does not change yet.
void WorkerController::Harvest() {
    ResourceController* node = currentResource_.Get();
    if (node == nullptr)
        return;
    node->Hit(
        damage, nullptr, [this](CollectibleController& piece) { ScheduleCollect(piece); }, false);
}

// The piece is held by a handle: in the three seconds the hero may take it, or it may be gone.
void WorkerController::ScheduleCollect(CollectibleController& piece) {
    const engine::Handle<CollectibleController> held(&piece);
    // Pieces that are gone or already collected are dropped before the new one is added, so the
    // list does not grow with every strike.
    std::erase_if(awaited_, [](const auto& awaited) { return !awaited.IsAlive() || awaited->Collected(); });
    awaited_.push_back(held);
    const engine::Handle<WorkerController> self(this);
    // The delay runs in unscaled time and is linked to the worker's lifetime.
    engine::DelayedCall(
        COLLECT_DELAY_SECONDS,
        [self, held] {
            if (WorkerController* worker = self.Get())
                worker->CollectResource(held, worker->GetObject());
        },
        /*ignoreTimeScale=*/true)
        .SetLink(GetLifetime());
}

void WorkerController::CollectResource(const engine::Handle<CollectibleController>& piece,
                                       engine::SceneObject& target) {
    CollectibleController* collectible = piece.Get();
    // Checked again after the wait, because a piece must not be collected twice.
    if (collectible == nullptr || collectible->Collected())
        return;
    engine::TweenHandle flight = collectible->Collect(target);
    const engine::Handle<WorkerController> self(this);
    // The flight may outlive the worker or the piece, so both are looked up again on arrival. If
    // the worker is gone the piece is still destroyed, and nobody gets its amount.
    flight.OnComplete([self, piece] {
        CollectibleController* arrived = piece.Get();
        WorkerController* worker = self.Get();
        if (arrived == nullptr)
            return;
        // The amount has to be read before the piece's object is destroyed below.
        if (worker != nullptr)
            worker->amount_ += arrived->Amount().amount;
        arrived->GetWorld().Destroy(arrived->GetObject());
    });
}

// Uses the scene's generator when there is one, and the worker's own outside a scene.
engine::Random& WorkerController::SceneRandom() {
    engine::Scene* scene = GetObject().GetScene();
    return scene != nullptr ? scene->GetRandom() : ownRandom_;
}

void WorkerController::ApplyWalkSpeed() {
    if (engine::navigation::NavigationAgent* agent = agent_.Get()) {
        const IdleFramework::ModifierController* modifier = speedModifier_.Get();
        // Always computed from the unchanged walkSpeed, so the modifier does not pile up over the
        // frames: 2 with a modifier of 1.5 is 3 on every frame.
        agent->speed = walkSpeed * (modifier != nullptr ? modifier->CurrentModifier() : 1.0f);
    }
}

void WorkerController::Face() {
    engine::Transform& transform = GetTransform();
    const engine::navigation::NavigationAgent* agent = agent_.Get();
    const engine::Vector3 velocity = agent != nullptr ? Flat(agent->Velocity()) : engine::Vector3::Zero();
    engine::Vector3 forward;
    // A moving worker looks where it walks; a standing one turns to its node, ready to strike.
    // With neither, or right above the node, no direction is left and the rotation stays.
    if (velocity.Magnitude() > kStandingSpeed) {
        forward = velocity;
    } else if (const ResourceController* node = currentResource_.Get()) {
        forward = Flat(node->GetTransform().GetPosition() - transform.GetPosition());
    }
    if (forward.Magnitude() <= kStandingSpeed)
        return;
    const engine::Quaternion present = transform.GetRotation();
    const engine::Quaternion target = engine::Quaternion::LookRotation(forward.Normalized());
    if (!(present == target))
        transform.SetRotation(engine::Quaternion::Slerp(present, target, TURN_FRACTION));
}

void WorkerController::FeedAnimator() {
    engine::animation::Animator* animator = animator_.Get();
    if (animator == nullptr)
        return;
    const engine::navigation::NavigationAgent* agent = agent_.Get();
    const float speed = agent != nullptr ? agent->Velocity().Magnitude() / SPEED_PARAMETER_UNIT : 0.0f;
    // The two parameters differ: "WalkingSpeed" passes through ScaledTime with the speed modifier,
    // while "Speed" is the agent's speed in parameter units alone.
    animator->SetFloat(WALKING_SPEED_PARAMETER, IdleFramework::ScaledTime(speed, speedModifier_.Get()));
    animator->SetFloat(SPEED_PARAMETER, speed);
}

}  // namespace crownfield
