#include "tiles/UnlockableController.h"

#include "save/SaveData.h"
#include "save/SaveManager.h"
#include "tiles/ShowWhen.h"

namespace crownfield {

namespace {

using GameSave = SaveManager<SaveData>;

}  // namespace

void UnlockableController::Awake() {
    GameSave::AddListener(this);
}

void UnlockableController::SetUnlocked(bool unlocked) {
    if (unlocked == unlocked_)
        return;
    // A kingdom or a bridge restoring its own record writes here during the load: that is no unlock of
    // play, and must not count, reward or animate again at every launch.
    if (GameSave::IsRestoring(*this)) {
        RestoreUnlocked(unlocked);
        return;
    }
    unlocked_ = unlocked;
    MarkDirty();
    if (unlocked_)
        onUnlock.Invoke();
    UpdateState(false);
    onStateChanged.Invoke(*this);
}

void UnlockableController::RestoreUnlocked(bool unlocked) {
    const bool changed = unlocked != unlocked_;
    unlocked_ = unlocked;
    UpdateState(true);
    if (changed) {
        MarkDirty();
        onStateChanged.Invoke(*this);
    }
}

void UnlockableController::UpdateState(bool /*instant*/) {
    ShowWhen(lockedState_.Get(), !unlocked_);
    ShowWhen(unlockedState_.Get(), unlocked_);
}

void UnlockableController::SaveState(SavedEntityData& entry) {
    entry.SetValue(UNLOCKED_KEY, unlocked_);
}

void UnlockableController::LoadSavedState(SavedEntityData& entry) {
    const bool unlocked = entry.GetValue(UNLOCKED_KEY, unlocked_);
    const bool changed = unlocked != unlocked_;
    unlocked_ = unlocked;
    UpdateState(true);
    if (changed)
        onStateChanged.Invoke(*this);
}

void UnlockableController::MarkDirty() {
    GameSave::SetDirty(this);
}

}  // namespace crownfield
