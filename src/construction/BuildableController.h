#pragma once

#include <cstdint>

#include "construction/BuildController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "save/ISavedEntityListener.h"

namespace crownfield {

// What a construction site builds (a house, a bridge, a wonder), with its two looks: the site while it
// is built, the finished building once it is ready. It turns ready when its zone reports completion
// (or when the developer tools say so) and never goes back in play.
//
// onStateChanged tells the state whenever it is shown anew: at each enabling (whatever it is) and at
// each change. A load applies the looks of the saved state ("current_state", 0 or 1) without raising
// it, and the completion its zone reports after loading a finished site changes nothing then.
class BuildableController : public engine::Component, public ISavedEntityListener {
public:
    enum class State : int32_t {
        Build = 0,
        Ready = 1,
    };
    using StateChangedEvent = engine::Event<State>;

    static constexpr const char* STATE_KEY = "current_state";

    State CurrentState() const { return currentState_; }
    // A new value is stored, shown and announced; the same value does nothing.
    void SetCurrentState(State state);
    // The state a new game starts with, while the level is built: nothing shown or announced.
    void SetStartState(State state) { currentState_ = state; }

    // The ready look active exactly while Ready, the site exactly while Build.
    void UpdateState();
    void FireOnStateChanged() { onStateChanged.Invoke(currentState_); }
    // The zone has completed: Ready, marked for saving.
    void OnBuildComplete();

    void SaveState(SavedEntityData& entry) override;
    void LoadSavedState(SavedEntityData& entry) override;

    BuildController* Zone() const { return buildController_.Get(); }
    void SetZone(BuildController* zone) { buildController_ = zone; }
    engine::SceneObject* BuildLook() const { return build_.Get(); }
    void SetBuildLook(engine::SceneObject* look) { build_ = look; }
    engine::SceneObject* ReadyLook() const { return ready_.Get(); }
    void SetReadyLook(engine::SceneObject* look) { ready_ = look; }

    StateChangedEvent onStateChanged;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    State currentState_ = State::Build;
    engine::Handle<BuildController> buildController_;
    engine::Handle<engine::SceneObject> build_;
    engine::Handle<engine::SceneObject> ready_;
};

}  // namespace crownfield
