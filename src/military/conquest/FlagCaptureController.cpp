/*
 * Runs a capture on a timer driven by the interaction callbacks. Beginning zeroes the timer and
 * calls the defenders, each step adds game time and redraws the hint and the progress circle, and
 * reaching the duration ends the interaction before the unlock is raised. The kingdom, hint and
 * circle may each be missing, and every use checks for that.
 */
#include "military/conquest/FlagCaptureController.h"

#include <algorithm>

#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"
#include "game/GameManager.h"
#include "player/PlayerController.h"

namespace crownfield {

void FlagCaptureController::Awake() {
    if (!kingdom_)
        kingdom_ = GetObject().GetComponentInParent<KingdomController>(true);
    const KingdomController* kingdom = kingdom_.Get();
    // With an unlock radius of 15 this gives 2 * 15 + 20 = 50 across; without a kingdom only the
    // margin of 20 is left.
    hintScale_ = 2.0f * (kingdom != nullptr ? kingdom->GetUnlockRadius() : 0.0f) + HINT_MARGIN;
    UpdateHint(0.0f, false);
}

IdleFramework::ModifierController* FlagCaptureController::CaptureSpeedModifier() const {
    // The search is repeated on each call until it finds a modifier, so a call made before the
    // player exists does not settle the answer.
    if (!captureSpeedModifier_) {
        const GameManager* game = engine::SingleInstance<GameManager>::In(GetWorld());
        if (const PlayerController* player = game != nullptr ? game->Player() : nullptr)
            captureSpeedModifier_ = player->CaptureSpeedModifier();
    }
    return captureSpeedModifier_.Get();
}

float FlagCaptureController::Duration() const {
    const IdleFramework::ModifierController* modifier = CaptureSpeedModifier();
    return modifier != nullptr ? modifier->Apply(duration) : duration;
}

float FlagCaptureController::Progress() const {
    const float total = Duration();
    // A capture that takes no time is complete from the start; timer / 0 would be 0/0 at the start.
    if (total <= 0.0f)
        return 1.0f;
    return std::min(1.0f, timer_ / total);
}

void FlagCaptureController::UpdateHint(float progress, bool active) {
    engine::SceneObject* hint = hint_.Get();
    if (hint == nullptr)
        return;
    const float size = hintScale_ * progress;
    hint->GetTransform().SetLocalScale(engine::Vector3::One() * size);
    if (hint->IsActiveSelf() != active)
        hint->SetActive(active);
    // Half the size is the circle's radius: at a full scale of 50 and a progress of 0.4 the size
    // is 20, and the kingdom opens what lies within 10.
    if (KingdomController* kingdom = kingdom_.Get())
        kingdom->UnlockAroundFlag(size * 0.5f);
}

void FlagCaptureController::UpdateProgress() {
    if (ProgressCircleController* circle = progress_.Get())
        circle->SetProgress(Progress(), IsInteracting());
}

void FlagCaptureController::OnInteractionBegin() {
    InteractionController::OnInteractionBegin();
    ResetTimer();
    if (KingdomController* kingdom = kingdom_.Get())
        kingdom->DefendFlag();
    UpdateHint(0.0f, true);
}

void FlagCaptureController::OnInteraction() {
    InteractionController::OnInteraction();
    const auto* clock = GetWorld().GetServices().Find<engine::Clock>();
    timer_ += clock != nullptr ? clock->GameDeltaTime() : 0.0f;
    UpdateHint(Progress(), true);
    UpdateProgress();
    if (timer_ < Duration())
        return;
    EndInteraction();
    onUnlock.Invoke();
}

void FlagCaptureController::OnInteractionEnd() {
    InteractionController::OnInteractionEnd();
    // The timer is cleared before the circle is redrawn, which would otherwise keep showing the
    // old progress.
    ResetTimer();
    UpdateProgress();
    if (KingdomController* kingdom = kingdom_.Get())
        kingdom->CancelDefendFlag();
    UpdateHint(0.0f, false);
}

}  // namespace crownfield
