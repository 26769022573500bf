/*
 * Polls the buildable each frame and swaps the two looks only when its readiness differs from the
 * stored flag; a missing buildable counts as unfinished and so shows the locked look.
 */
#include "construction/BuildableGateController.h"

#include "tiles/ShowWhen.h"

namespace crownfield {

void BuildableGateController::UpdateState() {
    ShowWhen(lockedState_.Get(), !unlocked_);
    ShowWhen(unlockedState_.Get(), unlocked_);
}

void BuildableGateController::Update() {
    const BuildableController* buildable = controller_.Get();
    const bool finished =
        buildable != nullptr && buildable->CurrentState() == BuildableController::State::Ready;
    if (finished == unlocked_)
        return;
    unlocked_ = finished;
    UpdateState();
}

}  // namespace crownfield
