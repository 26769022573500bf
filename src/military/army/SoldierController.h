#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "agents/StateMachine.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/ParticleBurst.h"
#include "military/DamageableCharacter.h"
#include "save/ISavedEntityListener.h"
#include "save/SaveImplementation.h"
#include "save/SavedEntityImplementation.h"

namespace crownfield {

class PlayerController;

// A fighting character of either side: its DamageableCharacter tells the side and the health, a
// navigation agent walks it, a trigger volume (the sensor) notices characters coming near, and a state
// machine runs its six behaviours (formation, attack, defend flag, defend player, die, idle).
//
// It collects the enemies that enter its sensor, fights the first valid one, and while that one is in
// reach its attack clip deals `damage` through the clip's events. Every frame while alive it faces
// where it walks (or its target) and feeds its animator the walking speed.
//
// Saved: "is_dead"; a kingdom soldier saved as dead is destroyed at once when its state loads.
// Recruits are not saved (their barrack makes them again from the soldier currency).
class SoldierController : public engine::Component, public ISavedEntityListener {
public:
    static constexpr const char* IS_DEAD_KEY = "is_dead";
    static constexpr std::string_view IDLE_TRIGGER = "Idle";
    static constexpr std::string_view ATTACK_TRIGGER = "Attack";
    static constexpr std::string_view SPEED_PARAMETER = "Speed";
    static constexpr std::string_view WALKING_SPEED_PARAMETER = "WalkingSpeed";
    // An agent speed of this many units per second is a "Speed" of 1.
    static constexpr float SPEED_PARAMETER_UNIT = 5.0f;
    // The share of the way to the target rotation turned each frame.
    static constexpr float TURN_FRACTION = 0.3f;
    // A new destination is asked for only when the current path ends farther than this from it.
    static constexpr float REPATH_DISTANCE = 1.0f;

    SoldierController() = default;
    // A copy (a recruit made from its template) takes the settings and parts, not what the original
    // fights or where it stands in a formation.
    SoldierController(const SoldierController& other);

    // Places the soldier at once: warped by its agent when that stands on the walkable surface and
    // finds a point there, else by its transform.
    void Move(const engine::Vector3& position);
    // Sends the soldier towards `position`; false when its agent is not on the walkable surface. The
    // path stays when it already ends within REPATH_DISTANCE of `position`.
    bool SetDestination(const engine::Vector3& position);
    // Fires the animation trigger `name` unless it was the last one fired.
    void SetAnimationState(std::string_view name);

    // Set, alive, active in the scene, with health left, and on the other side.
    bool IsValidTarget(const DamageableCharacter* target) const;
    bool HasValidTarget() const { return IsValidTarget(currentTarget_.Get()); }
    // A valid target nearer than minAttackDistance.
    bool CanAttack(const DamageableCharacter* target) const;
    bool CanAttack() const { return CanAttack(currentTarget_.Get()); }
    // Deals `damage` to the current target when it can; the attack clip's event calls it.
    void Attack();

    void AddTarget(DamageableCharacter& character);
    void RemoveTarget(DamageableCharacter& character);
    // Stops listening to the current target and forgets it.
    void ClearTarget();
    // Picks the first valid entry of the targets as the current target, unless a valid one is set.
    // A current target that is no longer valid (dead, deactivated, turned) counts as none, so a death
    // or a leave that went unheard never keeps the soldier from the enemies around it.
    bool NextTarget();
    // Makes `character` the current target and attacks it, if it is a valid target.
    bool SetTarget(DamageableCharacter* character);
    bool SetTarget(PlayerController* player);
    bool SetTarget(SoldierController* soldier);

    template <class T>
    void ChangeState() {
        if (StateMachine* machine = stateMachine_.Get())
            machine->ChangeState<T>();
    }

    DamageableCharacter* CurrentTarget() const { return currentTarget_.Get(); }
    const std::vector<engine::Handle<DamageableCharacter>>& Targets() const { return targets_; }
    const engine::Vector3& FormationPosition() const { return formationPosition_; }
    void SetFormationPosition(const engine::Vector3& position) { formationPosition_ = position; }
    DamageableCharacter* Damageable() const { return damageable_.Get(); }
    StateMachine* GetStateMachine() const { return stateMachine_.Get(); }
    engine::navigation::NavigationAgent* Agent() const { return agent_.Get(); }
    bool IsDead() const;
    bool IsFriendly() const;
    const std::string& AnimationState() const { return animationState_; }

    // Parts and per-instance settings.
    engine::SceneObject* Character() const { return character_.Get(); }
    void SetCharacter(engine::SceneObject* character) { character_ = character; }
    engine::SceneObject* Ragdoll() const { return ragdoll_.Get(); }
    void SetRagdoll(engine::SceneObject* ragdoll) { ragdoll_ = ragdoll; }
    engine::animation::Animator* GetAnimator() const { return animator_.Get(); }
    void SetAnimator(engine::animation::Animator* animator) { animator_ = animator; }
    // The burst a hit plays; a standing one, whose puffs overlap.
    void SetHitFx(engine::render::ParticleBurst* effect) { hitFx_ = effect; }
    // The volume whose enters and leaves are the characters coming near.
    engine::physics::TriggerVolume* Sensor() const { return sensor_.Get(); }
    void SetSensor(engine::physics::TriggerVolume* sensor) { sensor_ = sensor; }

    float animatorSpeed = 1.0f;
    int damage = 1;
    float minAttackDistance = 3.0f;
    // Set while the soldier's kingdom defends its flag.
    bool DefendingFlag = false;

    void SaveState(SavedEntityData& entry) override;
    void LoadSavedState(SavedEntityData& entry) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::ListenerId ListenToDeath(DamageableCharacter& character);
    void OnOwnDamage(const DamageEventArgs& args);
    void OnSensor(engine::physics::TriggerVolume& other, bool entered);
    void ForgetTargets();
    void Face();
    void FeedAnimator();

    engine::Handle<engine::SceneObject> character_;
    engine::Handle<engine::SceneObject> ragdoll_;
    engine::Handle<engine::animation::Animator> animator_;
    engine::Handle<engine::render::ParticleBurst> hitFx_;
    engine::Handle<SavedEntityImplementation> saved_;
    engine::Handle<engine::physics::TriggerVolume> sensor_;

    std::vector<engine::Handle<DamageableCharacter>> targets_;
    std::vector<engine::ListenerId> targetListeners_;  // beside targets_, one each
    engine::Handle<DamageableCharacter> currentTarget_;
    engine::ListenerId currentTargetListener_ = 0;
    engine::Vector3 formationPosition_;
    engine::Handle<engine::navigation::NavigationAgent> agent_;
    engine::Handle<DamageableCharacter> damageable_;
    engine::Handle<StateMachine> stateMachine_;
    std::string animationState_;
};

}  // namespace crownfield
