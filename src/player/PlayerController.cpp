/*
 * Runs the hero frame by frame and through death and respawn. Update copies the controllable flag
 * onto the movement and the mover, then sets the walk speed, then feeds the animator, so a change
 * of control reaches those components at the next Update. Damage enters through a listener added
 * in Start; a killing hit starts a coroutine that takes control away and gives it back at its end.
 * That coroutine's handle and the ragdoll's handle outlive the call that set them, so a new death
 * clears both before it starts another sequence.
 */
#include "player/PlayerController.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/StartRoutine.h"
#include "engine/routines/TimeWaits.h"
#include "engine/tween/TweenHandle.h"
#include "game/CameraFade.h"
#include "game/HapticsManager.h"
#include "idle/Amount.h"
#include "idle/CurrencyController.h"
#include "idle/ScaledTime.h"
#include "idle/UpgradeModifierController.h"

namespace crownfield {

// The views point at string literals, so callers may keep them. A value outside the enum also
// gives the empty view.
std::string_view PlayerController::TriggerFor(State state) {
    switch (state) {
        case State::Idle:
            return "Idle";
        case State::Mining:
            return "Mining";
        case State::RidingCart:
            return "RidingCart";
        case State::Building:
            break;
    }
    return {};
}

void PlayerController::SetCurrentState(State state) {
    if (state == currentState_)
        return;
    // Stored before the trigger is sent, because SendStateTrigger reads it. Entering Building
    // changes the state but sends nothing to the animator.
    currentState_ = state;
    SendStateTrigger();
}

void PlayerController::ResumeStateAnimation() {
    const std::string_view idle = TriggerFor(State::Idle);
    const engine::animation::Animator* animator = animator_.Get();
    // The idle trigger's name doubles as the name of the animator's idle state, so the two must
    // stay equal. Building can pass this test too, but has no trigger to send.
    if (currentState_ != State::Idle && animator != nullptr && animator->IsInState(idle))
        SendStateTrigger();
}

void PlayerController::SetControllable(bool controllable) {
    if (controllable == controllable_)
        return;
    controllable_ = controllable;
    SendStateTrigger();
}

void PlayerController::SendStateTrigger() {
    const std::string_view trigger = TriggerFor(currentState_);
    engine::animation::Animator* animator = animator_.Get();
    if (animator != nullptr && !trigger.empty())
        animator->SetTrigger(trigger);
}

IdleFramework::ModifierController* PlayerController::CaptureSpeedModifier() const {
    const IdleFramework::UpgradeController* upgrade = captureSpeedUpgrade_.Get();
    return upgrade != nullptr ? upgrade->MainModifier() : nullptr;
}

bool PlayerController::CanInteract() const {
    const DamageableCharacter* damageable = damageable_.Get();
    // A hero without a DamageableCharacter counts as alive.
    return damageable == nullptr || !damageable->IsDead();
}

void PlayerController::Move(const engine::Vector3& position) {
    engine::physics::CharacterMover* mover = controller_.Get();
    // The earlier setting is put back rather than plain "on": during a respawn Update has switched
    // the mover off, and the teleport must not switch it on before control returns.
    const bool moverWasOn = mover != nullptr && mover->IsEnabled();
    if (mover != nullptr)
        mover->SetEnabled(false);
    GetTransform().SetPosition(position);
    if (mover != nullptr)
        mover->SetEnabled(moverWasOn);
}

void PlayerController::Awake() {
    damageable_ = GetObject().GetComponent<DamageableCharacter>();
    controller_ = GetObject().GetComponent<engine::physics::CharacterMover>();
    movement_ = GetObject().GetComponent<CharacterMovement>();
    ListenToUpgrade(walkingSpeedUpgrade_.Get());
    ListenToUpgrade(captureSpeedUpgrade_.Get());
}

void PlayerController::ListenToUpgrade(IdleFramework::UpgradeController* upgrade) {
    if (upgrade == nullptr)
        return;
    // Tying the listener to this component's lifetime matters because the lambda holds a bare
    // `this`.
    upgrade->onUpgrade.AddListener(GetLifetime(),
                                   [this](IdleFramework::UpgradeController& bought) { OnUpgrade(bought); });
}

void PlayerController::Start() {
    // Taken once; later moves of the hero do not shift the respawn point.
    spawnPosition_ = GetTransform().GetPosition();
    if (DamageableCharacter* damageable = damageable_.Get()) {
        damageable->OnDamage.AddListener(
            GetLifetime(),
            [this](DamageableCharacter& sender, const DamageEventArgs& args) { OnDamage(sender, args); });
    }
}

void PlayerController::Update() {
    // Written every frame, so switching either component on or off elsewhere lasts only until the
    // next Update.
    if (CharacterMovement* movement = movement_.Get())
        movement->SetEnabled(controllable_);
    if (engine::physics::CharacterMover* mover = controller_.Get())
        mover->SetEnabled(controllable_);
    ApplyWalkSpeed();
    FeedAnimator();
}

void PlayerController::ApplyWalkSpeed() {
    CharacterMovement* movement = movement_.Get();
    if (movement == nullptr)
        return;
    const IdleFramework::UpgradeController* upgrade = walkingSpeedUpgrade_.Get();
    const IdleFramework::ModifierController* modifier =
        upgrade != nullptr ? upgrade->MainModifier() : nullptr;
    // Starts from the base walkSpeed each frame, not from the last result, so the upgrade does not
    // compound: a base of 4 with a factor of 1.1 stays at 4.4.
    const float upgraded = modifier != nullptr ? modifier->Apply(walkSpeed) : walkSpeed;
    movement->SetWalkSpeed(IdleFramework::ScaledTime(1.0f, upgraded));
}

void PlayerController::FeedAnimator() {
    engine::animation::Animator* animator = animator_.Get();
    if (animator == nullptr)
        return;
    const engine::physics::CharacterMover* mover = controller_.Get();
    // A mover velocity of 2.5 gives 2.5 / 5 = 0.5. Without control the speed is 0, whatever
    // velocity the mover still reports.
    const float speed =
        controllable_ && mover != nullptr ? mover->Velocity().Magnitude() / SPEED_PARAMETER_UNIT : 0.0f;
    const IdleFramework::UpgradeController* upgrade = walkingSpeedUpgrade_.Get();
    const IdleFramework::ModifierController* modifier =
        upgrade != nullptr ? upgrade->MainModifier() : nullptr;
    animator->SetFloat(WALKING_SPEED_PARAMETER, IdleFramework::ScaledTime(speed, modifier));
    animator->SetFloat(SPEED_PARAMETER, speed);
}

void PlayerController::OnUpgrade(IdleFramework::UpgradeController& /*upgrade*/) {
    ShowEffect(upgradeFxTemplate_);
}

void PlayerController::OnDamage(DamageableCharacter& /*sender*/, const DamageEventArgs& args) {
    HapticsManager::DamageFeedback();
    ShowEffect(hitFxTemplate_);
    // Hits on a hero already lying dead still report death; only the killing hit starts a respawn.
    if (args.killed)
        Respawn();
}

void PlayerController::ShowEffect(const engine::Handle<engine::SceneObject>& effectTemplate) {
    // Templates kept in the scene are switched off; the copy shows.
    if (const engine::SceneObject* effect = effectTemplate.Get())
        GetWorld().Instantiate(*effect, &GetObject()).SetActive(true);
}

// One sequence at a time. The health is whole again from the fade-in on, so a second killing hit can
// land before the first sequence ends; that sequence would then hand control back to a dead hero. The
// new death starts over instead: the running sequence stops, its ragdoll (if still lying) goes.
void PlayerController::Respawn() {
    // Must come before respawn_ is overwritten, or the handle needed to stop the old sequence
    // would be lost. The body stays hidden and control stays off; the new sequence restores both.
    StopRespawn();
    respawn_ = engine::StartRoutine(*this, RespawnSequence());
}

void PlayerController::StopRespawn() {
    if (auto* scheduler = GetWorld().GetServices().Find<engine::RoutineScheduler>())
        scheduler->Stop(respawn_);
    if (engine::SceneObject* lying = ragdoll_.Get())
        GetWorld().Destroy(*lying);
    ragdoll_.Reset();
}

engine::Routine PlayerController::RespawnSequence() {
    SetControllable(false);
    LayDownRagdoll();
    co_await engine::WaitForSeconds(RAGDOLL_SECONDS);
    // Each wait is made in a statement of its own: temporaries inside a co_await expression are not
    // reliably destroyed once by this compiler.
    const engine::RoutineHandle fadingOut = StartFade(true);
    co_await fadingOut;
    // Healing, moving and standing up fall between the two fades, so the jump to the spawn point
    // happens while the screen is faded out. From here on CanInteract no longer sees a dead hero,
    // although control returns only after the fade-in.
    if (DamageableCharacter* damageable = damageable_.Get())
        damageable->ResetHealth();
    Move(spawnPosition_);
    StandUp();
    const engine::RoutineHandle fadingIn = StartFade(false);
    co_await fadingIn;
    SetControllable(true);
}

engine::RoutineHandle PlayerController::StartFade(bool out) {
    CameraFade* fade = CameraFade::Instance();
    if (fade == nullptr)
        return {};
    // The fade runs on the CameraFade rather than on the hero.
    return engine::StartRoutine(*fade, out ? fade->FadeOut(DEFAULT_FADE) : fade->FadeIn(DEFAULT_FADE));
}

void PlayerController::LayDownRagdoll() {
    engine::SceneObject* body = character_.Get();
    if (const engine::SceneObject* ragdollTemplate = ragdollTemplate_.Get()) {
        engine::SceneObject& ragdoll = GetWorld().Instantiate(*ragdollTemplate, &GetObject());
        ragdoll.SetActive(true);
        // The ragdoll is a child of the hero, but the visible body may be turned differently, so
        // its rotation is copied for the ragdoll to lie the way the body faced.
        if (body != nullptr)
            ragdoll.GetTransform().SetRotation(body->GetTransform().GetRotation());
        ragdoll_ = &ragdoll;
    }
    if (body != nullptr)
        body->SetActive(false);
}

void PlayerController::StandUp() {
    if (engine::SceneObject* ragdoll = ragdoll_.Get())
        GetWorld().Destroy(*ragdoll);
    ragdoll_.Reset();
    if (engine::SceneObject* body = character_.Get())
        body->SetActive(true);
}

void PlayerController::CollectOre(CollectibleController& collectible, engine::SceneObject& target) {
    if (collectible.Collected())
        return;
    // The flight outlasts this call, and the piece or the hero may be gone when it ends, so the
    // callback holds handles and looks both up again.
    const engine::Handle<CollectibleController> piece(collectible);
    const engine::Handle<PlayerController> hero(this);
    engine::TweenHandle flight = collectible.Collect(target);
    flight.OnComplete([piece, hero] {
        CollectibleController* arrived = piece.Get();
        if (arrived == nullptr)
            return;
        const IdleFramework::Amount& amount = arrived->Amount();
        // The currency is credited even if the hero is gone by now; only the event needs the hero.
        if (IdleFramework::CurrencyController* currency = amount.Currency()) {
            currency->AddAmount(amount.amount);
            if (PlayerController* collector = hero.Get())
                collector->onCollectCurrency.Invoke();
        }
        // Comes last, because `amount` refers to data reached through the piece.
        arrived->GetObject().GetWorld().Destroy(arrived->GetObject());
    });
}

}  // namespace crownfield
