/*
 * Handles one soldier's sensing, targeting, movement, facing and saving, while the states of its
 * state machine decide what it does. Sensor events fill targets_, NextTarget picks the current
 * target from that list or SetTarget sets one directly, and Attack damages it. targets_ and
 * targetListeners_ are parallel and must change together; a target picked by NextTarget also
 * carries a second death listener, held in currentTargetListener_. Awake has to run before Start,
 * which uses the handles and the state machine that Awake looks up.
 */
#include "military/army/SoldierController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "military/army/BattleManager.h"
#include "military/army/SoldierAttackState.h"
#include "military/army/SoldierDefendFlagState.h"
#include "military/army/SoldierDefendPlayerState.h"
#include "military/army/SoldierDieState.h"
#include "military/army/SoldierFormationState.h"
#include "military/army/SoldierIdleState.h"
#include "player/PlayerController.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"

namespace crownfield {

namespace {

using GameSave = SaveManager<SaveData>;

// Below this a velocity counts as standing.
constexpr float kStandingSpeed = 1e-3f;

// Drops the height, so that slopes and height differences do not tilt a facing direction.
engine::Vector3 Flat(engine::Vector3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

// The handles that Awake looks up (agent, health, state machine, saved entity) are left unset, so
// a copy finds its own instead of acting on the original's. DefendingFlag and the last animation
// trigger also start at their defaults.
SoldierController::SoldierController(const SoldierController& other)
    : Component(other),
      ISavedEntityListener(other),
      animatorSpeed(other.animatorSpeed),
      damage(other.damage),
      minAttackDistance(other.minAttackDistance),
      character_(other.character_),
      ragdoll_(other.ragdoll_),
      animator_(other.animator_),
      hitFx_(other.hitFx_),
      sensor_(other.sensor_) {}

void SoldierController::Awake() {
    GameSave::AddListener(this);
    saved_ = GetObject().GetComponent<SavedEntityImplementation>();
    damageable_ = GetObject().GetComponent<DamageableCharacter>();
    StateMachine& machine = GetObject().GetOrAddComponent<StateMachine>();
    stateMachine_ = &machine;
    // Every state is there from the start: a state first added in the middle of a fight would make the
    // world sort its components again, once for each soldier.
    machine.GetState<SoldierFormationState>();
    machine.GetState<SoldierAttackState>();
    machine.GetState<SoldierDefendFlagState>();
    machine.GetState<SoldierDefendPlayerState>();
    machine.GetState<SoldierDieState>();
    machine.GetState<SoldierIdleState>();
    if (engine::navigation::NavigationAgent* agent =
            GetObject().GetComponent<engine::navigation::NavigationAgent>()) {
        agent_ = agent;
        // Face turns the soldier; an agent that also turned it would fight over the same rotation.
        agent->updateRotation = false;
        // Soldiers of one formation give way to each other in their order, so they do not push about.
        agent->avoidancePriority =
            std::min(engine::navigation::AvoidancePriority::kLeastImportant,
                     agent->avoidancePriority + std::max(0, GetObject().GetSiblingIndex()));
    }
    if (engine::physics::TriggerVolume* sensor = sensor_.Get()) {
        sensor->onTriggerEnter.AddListener(
            GetLifetime(), [this](engine::physics::TriggerVolume& other) { OnSensor(other, true); });
        sensor->onTriggerExit.AddListener(
            GetLifetime(), [this](engine::physics::TriggerVolume& other) { OnSensor(other, false); });
    }
}

void SoldierController::Start() {
    if (engine::SceneObject* body = character_.Get())
        body->SetActive(true);
    if (engine::SceneObject* ragdoll = ragdoll_.Get())
        ragdoll->SetActive(false);
    if (DamageableCharacter* own = damageable_.Get()) {
        own->OnDamage.AddListener(
            GetLifetime(), [this](DamageableCharacter&, const DamageEventArgs& args) { OnOwnDamage(args); });
    }
    ChangeState<SoldierFormationState>();
}

// Both kinds of listener have to go: ClearTarget removes the one on the current target,
// ForgetTargets those on the sensed characters.
void SoldierController::OnDisable() {
    ClearTarget();
    ForgetTargets();
    // A soldier that leaves the field attacks nobody any more; the battle manager must not wait for it.
    if (BattleManager* battle = BattleManager::In(GetWorld()))
        battle->RemoveAttacker(*this);
}

void SoldierController::Update() {
    if (IsDead())
        return;
    Face();
    FeedAnimator();
}

bool SoldierController::IsDead() const {
    const DamageableCharacter* own = damageable_.Get();
    return own != nullptr && own->IsDead();
}

// Without a DamageableCharacter the soldier counts as not friendly, and IsValidTarget then accepts
// friendly characters only.
bool SoldierController::IsFriendly() const {
    const DamageableCharacter* own = damageable_.Get();
    return own != nullptr && own->IsFriendly();
}

void SoldierController::Move(const engine::Vector3& position) {
    engine::navigation::NavigationAgent* agent = agent_.Get();
    if (agent != nullptr && agent->IsOnSurface() && agent->Warp(position))
        return;
    GetTransform().SetPosition(position);
}

bool SoldierController::SetDestination(const engine::Vector3& position) {
    engine::navigation::NavigationAgent* agent = agent_.Get();
    if (agent == nullptr || !agent->IsOnSurface())
        return false;
    // Measured from the end of the path, not from the soldier, because the attack state asks on
    // each update while it follows. With a path ending at x = 10, a request for 10.5 keeps the
    // path and one for 12 asks for a new one.
    if (engine::Vector3::Distance(agent->PathEndPosition(), position) > REPATH_DISTANCE)
        return agent->SetDestination(position);
    return true;
}

void SoldierController::SetAnimationState(std::string_view name) {
    // States ask for the same trigger on update after update; without this test the animator would
    // be sent it each time.
    if (name == animationState_)
        return;
    animationState_ = std::string(name);
    if (engine::animation::Animator* animator = animator_.Get())
        animator->SetTrigger(name);
}

bool SoldierController::IsValidTarget(const DamageableCharacter* target) const {
    if (target == nullptr || !target->IsAlive() || !target->GetObject().IsActiveInHierarchy())
        return false;
    // The sides are compared with each other, so the same test serves soldiers of both.
    return target->CurrentHealth() > 0 && target->IsFriendly() != IsFriendly();
}

bool SoldierController::CanAttack(const DamageableCharacter* target) const {
    if (!IsValidTarget(target))
        return false;
    // Height counts towards the distance: with a reach of 3, a target 2 away on the ground and 2.5
    // higher is about 3.2 away and cannot be hit. A distance of exactly the reach is also too far.
    const float distance =
        engine::Vector3::Distance(GetTransform().GetPosition(), target->GetTransform().GetPosition());
    return distance < minAttackDistance;
}

void SoldierController::Attack() {
    // Checked again at the moment of the blow, since the target may have died or moved away after
    // the clip began.
    if (CanAttack())
        currentTarget_->Damage(damage);
}

// The caller must keep the returned id, as it is the only means of removing this listener before
// the soldier's lifetime ends. Hits that do not kill are ignored.
engine::ListenerId SoldierController::ListenToDeath(DamageableCharacter& character) {
    return character.OnDamage.AddListener(GetLifetime(),
                                          [this](DamageableCharacter& sender, const DamageEventArgs& args) {
                                              if (args.isDead)
                                                  RemoveTarget(sender);
                                          });
}

void SoldierController::AddTarget(DamageableCharacter& character) {
    // A second entry would also add a second listener, and RemoveTarget takes out only the first
    // match.
    for (const auto& target : targets_)
        if (target.Get() == &character)
            return;
    targets_.emplace_back(&character);
    targetListeners_.push_back(ListenToDeath(character));
}

void SoldierController::RemoveTarget(DamageableCharacter& character) {
    for (size_t i = 0; i < targets_.size(); ++i) {
        if (targets_[i].Get() != &character)
            continue;
        // The listener is removed while index i still pairs it with its character; then both lists
        // drop that index.
        character.OnDamage.RemoveListener(targetListeners_[i]);
        targets_.erase(targets_.begin() + static_cast<std::ptrdiff_t>(i));
        targetListeners_.erase(targetListeners_.begin() + static_cast<std::ptrdiff_t>(i));
        // Leaving the sensor or dying also ends the fight with this character. A current target
        // that was never listed is not reached here.
        if (currentTarget_.Get() == &character)
            ClearTarget();
        return;
    }
}

void SoldierController::ClearTarget() {
    if (DamageableCharacter* current = currentTarget_.Get())
        current->OnDamage.RemoveListener(currentTargetListener_);
    currentTarget_.Reset();
    currentTargetListener_ = 0;
}

// Leaves the current target alone; that is ClearTarget's work. Characters that no longer exist are
// skipped, and the lists are emptied only after the loop so that the indices keep matching.
void SoldierController::ForgetTargets() {
    for (size_t i = 0; i < targets_.size(); ++i)
        if (DamageableCharacter* target = targets_[i].Get())
            target->OnDamage.RemoveListener(targetListeners_[i]);
    targets_.clear();
    targetListeners_.clear();
}

// True only when a new target was picked: false means either that the present one still holds or
// that none was found. Unlike SetTarget, it does not change the state.
bool SoldierController::NextTarget() {
    if (DamageableCharacter* current = currentTarget_.Get()) {
        if (IsValidTarget(current))
            return false;
        ClearTarget();
    }
    // The earliest sensed valid character wins, not the nearest. Invalid entries are passed over
    // but stay listed, so they can be picked later if they become valid again.
    for (const auto& target : targets_) {
        DamageableCharacter* candidate = target.Get();
        if (!IsValidTarget(candidate))
            continue;
        currentTarget_ = candidate;
        currentTargetListener_ = ListenToDeath(*candidate);
        return true;
    }
    return false;
}

bool SoldierController::SetTarget(DamageableCharacter* character) {
    // A refused character leaves the present target and state as they were.
    if (!IsValidTarget(character))
        return false;
    // Has to come before the assignment, while the old target can still be reached to remove its
    // listener. No death listener is added for the new one; HasValidTarget and CanAttack test it
    // afresh on each use.
    ClearTarget();
    currentTarget_ = character;
    // The target must be set by now: the attack state reads it on entry to decide whether to
    // register the soldier as an attacker.
    ChangeState<SoldierAttackState>();
    return true;
}

// A null player becomes a null character, which IsValidTarget refuses.
bool SoldierController::SetTarget(PlayerController* player) {
    return SetTarget(player != nullptr ? player->Damageable() : nullptr);
}

bool SoldierController::SetTarget(SoldierController* soldier) {
    return SetTarget(soldier != nullptr ? soldier->Damageable() : nullptr);
}

void SoldierController::OnSensor(engine::physics::TriggerVolume& other, bool entered) {
    // A volume whose object has no DamageableCharacter gives null and is dropped by the check
    // below.
    DamageableCharacter* character = other.GetObject().GetComponent<DamageableCharacter>();
    // A character that died or changed sides stays listed when it leaves: its death event removes it.
    if (!IsValidTarget(character))
        return;
    if (entered)
        AddTarget(*character);
    else
        RemoveTarget(*character);
}

void SoldierController::OnOwnDamage(const DamageEventArgs& args) {
    // Recruits are never saved: a hit on one has nothing to mark.
    if (const SavedEntityImplementation* saved = saved_.Get(); saved != nullptr && !saved->Ignore())
        GameSave::SetDirty(this);
    if (engine::render::ParticleBurst* hit = hitFx_.Get())
        hit->Play();
    if (args.isDead)
        ChangeState<SoldierDieState>();
}

void SoldierController::Face() {
    engine::Transform& transform = GetTransform();
    const engine::navigation::NavigationAgent* agent = agent_.Get();
    const engine::Vector3 velocity = agent != nullptr ? Flat(agent->Velocity()) : engine::Vector3::Zero();
    engine::Vector3 forward;
    // Walking takes precedence over the target, so a soldier looks where it goes and turns to its
    // enemy only when standing.
    if (velocity.Magnitude() > kStandingSpeed)
        forward = velocity;
    else if (HasValidTarget())
        forward = Flat(currentTarget_->GetTransform().GetPosition() - transform.GetPosition());
    // Also covers a target directly above or below, whose flat direction has no length to
    // normalise.
    if (forward.Magnitude() <= kStandingSpeed)
        return;
    const engine::Quaternion present = transform.GetRotation();
    // Each update covers 0.3 of the angle that is left, so the turn slows towards its end: from 90
    // degrees off, 63, then 44.1, then about 30.9 remain.
    const engine::Quaternion target = engine::Quaternion::LookRotation(forward.Normalized());
    if (!(present == target))
        transform.SetRotation(engine::Quaternion::Slerp(present, target, TURN_FRACTION));
}

void SoldierController::FeedAnimator() {
    engine::animation::Animator* animator = animator_.Get();
    if (animator == nullptr)
        return;
    const engine::navigation::NavigationAgent* agent = agent_.Get();
    const float speed = agent != nullptr ? agent->Velocity().Magnitude() / SPEED_PARAMETER_UNIT : 0.0f;
    animator->SetFloat(WALKING_SPEED_PARAMETER, speed);
    animator->SetFloat(SPEED_PARAMETER, speed);
    // Set on each update, so a change of animatorSpeed takes effect while the soldier is running.
    animator->SetSpeed(animatorSpeed);
}

void SoldierController::SaveState(SavedEntityData& entry) {
    entry.SetValue(IS_DEAD_KEY, IsDead());
}

void SoldierController::LoadSavedState(SavedEntityData& entry) {
    // An entry without the key counts as alive.
    if (entry.GetValue(IS_DEAD_KEY, false))
        GetWorld().Destroy(GetObject());
}

}  // namespace crownfield
