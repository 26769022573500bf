#pragma once

#include <cstdint>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterMover.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "idle/ModifierController.h"
#include "idle/UpgradeController.h"
#include "interaction/IInteractionGate.h"
#include "military/DamageableCharacter.h"
#include "player/CharacterMovement.h"
#include "resources/CollectCurrencyEvent.h"
#include "resources/CollectibleController.h"

namespace crownfield {

// The hero, the one character the player steers. Every frame it sets the walk speed from the
// walking-speed upgrade and the game speed, and feeds the hero's animator its speed parameters. It
// switches the animation between its states, shows the hit and upgrade effects, plays the death and
// respawn (ragdoll, fade out, back at the spawn point with full health, fade in), and credits the
// collectibles that fly into the hero. It is the gate zones ask whether the hero may interact.
//
// Sits on the hero's object beside a DamageableCharacter, a CharacterMovement, a CharacterMover and
// a trigger volume on an object tagged "Player".
class PlayerController : public engine::Component, public IInteractionGate {
public:
    enum class State : int32_t {
        Idle = 0,
        Mining = 1,
        Building = 2,
        RidingCart = 3,
    };

    static constexpr std::string_view SPEED_PARAMETER = "Speed";
    static constexpr std::string_view WALKING_SPEED_PARAMETER = "WalkingSpeed";
    // A mover speed of this many units per second is a "Speed" of 1.
    static constexpr float SPEED_PARAMETER_UNIT = 5.0f;
    // Game seconds the ragdoll lies there before the screen fades.
    static constexpr float RAGDOLL_SECONDS = 2.0f;
    // The fades' own default duration.
    static constexpr float DEFAULT_FADE = -1.0f;

    // The trigger a state sends when entered; empty for a state without one (Building).
    static std::string_view TriggerFor(State state);

    State CurrentState() const { return currentState_; }
    // A new state sends its animation trigger; the same state again does nothing.
    void SetCurrentState(State state);
    // Sends the current state's trigger again when the animator has fallen back to its idle clip while
    // the state has a clip of its own: a hero that walks while it mines and stops swings its pick again.
    // What puts the hero into such a state calls it while the state lasts.
    void ResumeStateAnimation();
    // Whether the hero moves and collides. A change sends the current state's trigger again.
    bool Controllable() const { return controllable_; }
    void SetControllable(bool controllable);

    // The flag capture speed: the capture-speed upgrade's main modifier (nothing without one).
    IdleFramework::ModifierController* CaptureSpeedModifier() const;
    // Zones may interact with the hero while it is alive; which zone asks makes no difference.
    bool CanInteract() const;
    bool CanInteract(const InteractionTrigger& /*trigger*/) const override { return CanInteract(); }

    // Teleports the hero with its mover switched off on the way, so nothing is collided with.
    void Move(const engine::Vector3& position);
    // Starts the death-and-respawn sequence; one already running is stopped and starts over.
    void Respawn();
    bool IsRespawning() const { return respawn_.IsRunning(); }

    // Flies the collectible into `target` and, when it arrives, credits its amount (raising
    // onCollectCurrency) and destroys it. A collectible already on its way does nothing.
    void CollectOre(CollectibleController& collectible, engine::SceneObject& target);

    // Per-instance settings and references.
    IdleFramework::UpgradeController* WalkingSpeedUpgrade() const { return walkingSpeedUpgrade_.Get(); }
    void SetWalkingSpeedUpgrade(IdleFramework::UpgradeController* upgrade) { walkingSpeedUpgrade_ = upgrade; }
    IdleFramework::UpgradeController* CaptureSpeedUpgrade() const { return captureSpeedUpgrade_.Get(); }
    void SetCaptureSpeedUpgrade(IdleFramework::UpgradeController* upgrade) { captureSpeedUpgrade_ = upgrade; }
    engine::animation::Animator* GetAnimator() const { return animator_.Get(); }
    void SetAnimator(engine::animation::Animator* animator) { animator_ = animator; }
    // The visible body, hidden while the ragdoll lies there.
    engine::SceneObject* GetCharacter() const { return character_.Get(); }
    void SetCharacter(engine::SceneObject* character) { character_ = character; }
    void SetRagdollTemplate(engine::SceneObject* ragdoll) { ragdollTemplate_ = ragdoll; }
    void SetUpgradeFxTemplate(engine::SceneObject* effect) { upgradeFxTemplate_ = effect; }
    void SetHitFxTemplate(engine::SceneObject* effect) { hitFxTemplate_ = effect; }

    // Base walking speed in units per second, before the upgrade and the game speed.
    float walkSpeed = CharacterMovement::DEFAULT_WALK_SPEED;

    // Found on the hero's object at creation.
    DamageableCharacter* Damageable() const { return damageable_.Get(); }
    engine::physics::CharacterMover* Controller() const { return controller_.Get(); }
    CharacterMovement* Movement() const { return movement_.Get(); }
    // Where the hero stood before its first frame; it respawns there.
    const engine::Vector3& SpawnPosition() const { return spawnPosition_; }

    // After a collected piece has been credited to its currency.
    CollectCurrencyEvent onCollectCurrency;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ListenToUpgrade(IdleFramework::UpgradeController* upgrade);
    void OnUpgrade(IdleFramework::UpgradeController& upgrade);
    void OnDamage(DamageableCharacter& sender, const DamageEventArgs& args);
    void SendStateTrigger();
    void ShowEffect(const engine::Handle<engine::SceneObject>& effectTemplate);
    void ApplyWalkSpeed();
    void FeedAnimator();
    engine::Routine RespawnSequence();
    // The screen fading to its colour (out) or back (in); nothing runs without a camera fade.
    engine::RoutineHandle StartFade(bool out);
    // Stops a running respawn sequence and takes away its ragdoll.
    void StopRespawn();
    void LayDownRagdoll();
    void StandUp();

    bool controllable_ = true;
    State currentState_ = State::Idle;
    engine::Handle<IdleFramework::UpgradeController> walkingSpeedUpgrade_;
    engine::Handle<IdleFramework::UpgradeController> captureSpeedUpgrade_;
    engine::Handle<engine::animation::Animator> animator_;
    engine::Handle<engine::SceneObject> character_;
    engine::Handle<engine::SceneObject> ragdollTemplate_;
    engine::Handle<engine::SceneObject> upgradeFxTemplate_;
    engine::Handle<engine::SceneObject> hitFxTemplate_;

    engine::Handle<DamageableCharacter> damageable_;
    engine::Handle<engine::physics::CharacterMover> controller_;
    engine::Handle<CharacterMovement> movement_;
    engine::Vector3 spawnPosition_{};
    engine::RoutineHandle respawn_;
    engine::Handle<engine::SceneObject> ragdoll_;  // the copy lying there during a respawn
};

}  // namespace crownfield
