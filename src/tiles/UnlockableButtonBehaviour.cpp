/*
 * Shows one of two looks according to a flag; a write that changes the flag reapplies both looks.
 */
#include "tiles/UnlockableButtonBehaviour.h"

#include "tiles/ShowWhen.h"

namespace crownfield {

void UnlockableButtonBehaviour::SetLocked(bool locked) {
    if (locked == locked_)
        return;
    locked_ = locked;
    UpdateState();
}

void UnlockableButtonBehaviour::UpdateState() {
    ShowWhen(lockedState_.Get(), locked_);
    ShowWhen(unlockedState_.Get(), !locked_);
}

}  // namespace crownfield
