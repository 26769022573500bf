#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "save/ISavedEntityListener.h"
#include "tiles/UnlockEvent.h"

namespace crownfield {

// Something of the map that is locked or unlocked, with a look for each state and its flag saved
// under "unlocked" in the record of the nearest saved entity on its object or above it.
//
// An unlock in play (SetUnlocked(true) / Unlock()) stores the flag, marks the record dirty, raises
// onUnlock and applies the looks. A restored state (the load, or a write while the save manager is
// restoring state) stores the flag and applies the looks at once, raising nothing: whatever counts or
// rewards unlocks hears only those of play. Locking raises nothing either.
//
// The component does not apply its looks at creation; the load does, and every change does. A level
// builder that places one puts the looks in the start state itself (UpdateState(true) before the scene
// starts), so a scene without a save manager looks right too.
class UnlockableController : public engine::Component, public ISavedEntityListener {
public:
    static constexpr const char* UNLOCKED_KEY = "unlocked";

    bool Unlocked() const { return unlocked_; }
    // Writing the value it has does nothing.
    void SetUnlocked(bool unlocked);
    void Unlock() { SetUnlocked(true); }
    // Takes a restored state as the load does: the flag and the looks at once, no event, no animation.
    // The record is marked dirty when the flag changes (another record held the newer state).
    void RestoreUnlocked(bool unlocked);
    // The state a new game starts with, set while the level is built, before creation: no event, no
    // looks, nothing marked.
    void SetStartState(bool unlocked) { unlocked_ = unlocked; }

    // `lockedState` active exactly while locked, `unlockedState` exactly while unlocked. `instant` is for
    // the kinds that animate a change.
    virtual void UpdateState(bool instant);

    engine::SceneObject* LockedState() const { return lockedState_.Get(); }
    void SetLockedState(engine::SceneObject* look) { lockedState_ = look; }
    engine::SceneObject* UnlockedState() const { return unlockedState_.Get(); }
    void SetUnlockedState(engine::SceneObject* look) { unlockedState_ = look; }

    void SaveState(SavedEntityData& entry) override;
    void LoadSavedState(SavedEntityData& entry) override;

    UnlockEvent onUnlock;
    // After every change of the flag, in play or restored, once the looks follow it: for what mirrors
    // the state itself (the walkable surface). Not raised by writes that change nothing.
    engine::Event<UnlockableController&> onStateChanged;

protected:
    void Awake() override;

private:
    void MarkDirty();

    bool unlocked_ = false;
    engine::Handle<engine::SceneObject> lockedState_;
    engine::Handle<engine::SceneObject> unlockedState_;
};

}  // namespace crownfield
