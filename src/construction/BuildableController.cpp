/*
 * Keeps a two-value state and the look that belongs to it in step. Play changes go through
 * SetCurrentState, which stores, shows and then announces; loading writes the state directly and
 * only refreshes the looks. The zone's completion event is what drives the change to Ready.
 */
#include "construction/BuildableController.h"

#include "construction/BuildController.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"
#include "tiles/ShowWhen.h"

namespace crownfield {

namespace {

using GameSave = SaveManager<SaveData>;

}  // namespace

void BuildableController::Awake() {
    if (BuildController* zone = buildController_.Get())
        zone->onBuildComplete.AddListener(GetLifetime(), [this] { OnBuildComplete(); });
    GameSave::AddListener(this);
}

void BuildableController::OnEnable() {
    UpdateState();
    FireOnStateChanged();
}

void BuildableController::SetCurrentState(State state) {
    if (state == currentState_)
        return;
    currentState_ = state;
    UpdateState();
    FireOnStateChanged();
}

void BuildableController::UpdateState() {
    ShowWhen(ready_.Get(), currentState_ == State::Ready);
    ShowWhen(build_.Get(), currentState_ == State::Build);
}

void BuildableController::OnBuildComplete() {
    // If a load has already made it Ready, this call does nothing, and only the dirty mark below
    // follows.
    SetCurrentState(State::Ready);
    GameSave::SetDirty(this);
}

void BuildableController::SaveState(SavedEntityData& entry) {
    entry.SetValue(STATE_KEY, static_cast<int32_t>(currentState_));
}

void BuildableController::LoadSavedState(SavedEntityData& entry) {
    const int32_t stored = entry.GetValue(STATE_KEY, static_cast<int32_t>(currentState_));
    // Only a stored 1 means Ready; another number, such as 7, loads as Build. With nothing stored,
    // the current state is the default and stays.
    currentState_ = stored == static_cast<int32_t>(State::Ready) ? State::Ready : State::Build;
    UpdateState();
}

}  // namespace crownfield
