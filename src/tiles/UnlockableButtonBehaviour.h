#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace crownfield {

// The locked or unlocked look of an interface button (an upgrade the player cannot buy yet, say): the
// button's owner drives `Locked`, this shows `lockedState` exactly while locked and `unlockedState`
// exactly while not. The looks are applied at creation and at every change.
class UnlockableButtonBehaviour : public engine::Component {
public:
    bool Locked() const { return locked_; }
    // Writing the value it has does nothing.
    void SetLocked(bool locked);
    // The start value, set while the button is built.
    void SetStartLocked(bool locked) { locked_ = locked; }

    engine::SceneObject* LockedState() const { return lockedState_.Get(); }
    void SetLockedState(engine::SceneObject* look) { lockedState_ = look; }
    engine::SceneObject* UnlockedState() const { return unlockedState_.Get(); }
    void SetUnlockedState(engine::SceneObject* look) { unlockedState_ = look; }

    void UpdateState();

protected:
    void Awake() override { UpdateState(); }

private:
    bool locked_ = false;
    engine::Handle<engine::SceneObject> lockedState_;
    engine::Handle<engine::SceneObject> unlockedState_;
};

}  // namespace crownfield
