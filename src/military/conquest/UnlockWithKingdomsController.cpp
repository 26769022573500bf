/*
 * Waits for a currency to reach an amount, then plays a timed reveal and opens a list of
 * unlockables. Awake() locks them, and LoadSavedState() either restores the finished state at once
 * or begins to watch the currency. Each change of the currency leads to OnInvalidate(), which
 * records the unlock before Reveal() starts, so the saved mark runs ahead of what the player sees.
 */
#include "military/conquest/UnlockWithKingdomsController.h"

#include "engine/routines/StartRoutine.h"
#include "engine/routines/TimeWaits.h"
#include "engine/tween/TransformTweens.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"

namespace crownfield {

namespace {

using GameSave = SaveManager<SaveData>;

// Accepts null and skips a call that would change nothing, so callers can pass optional objects
// directly.
void SetActive(engine::SceneObject* object, bool active) {
    if (object != nullptr && object->IsActiveSelf() != active)
        object->SetActive(active);
}

}  // namespace

void UnlockWithKingdomsController::Awake() {
    GameSave::AddListener(this);
    SetActive(camera_.Get(), false);
    Lock();
}

void UnlockWithKingdomsController::OnDestroy() {
    StopWatching();
}

void UnlockWithKingdomsController::Lock() {
    for (const engine::Handle<UnlockableController>& handle : unlocks_) {
        if (UnlockableController* unlockable = handle.Get())
            unlockable->SetUnlocked(false);
    }
}

void UnlockWithKingdomsController::Unlock() {
    // A copy, since opening one entry raises events that may lead back to unlocks_.
    const std::vector<engine::Handle<UnlockableController>> unlocks = unlocks_;
    for (const engine::Handle<UnlockableController>& handle : unlocks) {
        if (UnlockableController* unlockable = handle.Get())
            unlockable->SetUnlocked(true);
    }
}

// Lock() wrote "locked" at creation: writing "unlocked" back as play does would raise every unlock event
// again at each start.
void UnlockWithKingdomsController::RestoreUnlocks() {
    for (const engine::Handle<UnlockableController>& handle : unlocks_) {
        if (UnlockableController* unlockable = handle.Get())
            unlockable->RestoreUnlocked(true);
    }
}

void UnlockWithKingdomsController::OnInvalidate() {
    const float reached = amount.currencyData ? amount.currencyData->Amount() : 0.0f;
    // With an amount of 2, a count of 1 returns here and a count of 2 goes on. Missing currency
    // data never opens anything, even for an amount of 0.
    if (unlocked_ || !amount.currencyData || reached < amount.amount)
        return;
    // Marked before the reveal, so further changes of the count cannot start a second one. A state
    // saved in the middle of the reveal loads as finished, with the unlockables open.
    unlocked_ = true;
    GameSave::SetDirty(this);
    StopWatching();
    reveal_ = engine::StartRoutine(*this, Reveal());
}

engine::Routine UnlockWithKingdomsController::Reveal() {
    if (engine::SceneObject* content = content_.Get()) {
        // Shrunk before it is activated, or it would be seen at full size until the growth begins.
        content->GetTransform().SetLocalScale(engine::Vector3::Zero());
        SetActive(content, true);
    }
    co_await engine::WaitForSeconds(cameraDelay);
    SetActive(camera_.Get(), true);
    co_await engine::WaitForSeconds(cameraTransitionInDuration);
    // Fetched again after the waits, because the content may have been destroyed in the meantime.
    if (engine::SceneObject* content = content_.Get())
        engine::Scale(content->GetTransform(), 1.0f, CONTENT_GROW_SECONDS).SetEase(engine::Ease::OutBack);
    co_await engine::WaitForSeconds(cameraDuration);
    SetActive(camera_.Get(), false);
    // The unlockables open last: with waits of 0.5, 0.8 and 1.5 seconds, that is 2.8 seconds after
    // the count was reached.
    Unlock();
}

void UnlockWithKingdomsController::Watch() {
    if (watchListener_ != 0 || !amount.currencyData)
        return;
    // Keeps its own pointer, so the listener is later removed from the currency it was added to
    // even if amount has been replaced since.
    watched_ = amount.currencyData;
    watchListener_ = watched_->onInvalidate.AddListener(GetLifetime(), [this] { OnInvalidate(); });
}

void UnlockWithKingdomsController::StopWatching() {
    if (watched_ && watchListener_ != 0)
        watched_->onInvalidate.RemoveListener(watchListener_);
    watched_.reset();
    watchListener_ = 0;
}

void UnlockWithKingdomsController::SaveState(SavedEntityData& entry) {
    entry.SetValue(UNLOCKED_KEY, unlocked_);
}

void UnlockWithKingdomsController::LoadSavedState(SavedEntityData& entry) {
    unlocked_ = entry.GetValue(UNLOCKED_KEY, unlocked_);
    if (unlocked_) {
        StopWatching();
        // Shown without Reveal(), so the scale is left alone and no camera shot plays.
        SetActive(content_.Get(), true);
        RestoreUnlocks();
        return;
    }
    SetActive(content_.Get(), false);
    Watch();
}

}  // namespace crownfield
