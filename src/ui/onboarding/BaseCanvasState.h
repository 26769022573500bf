#pragma once

#include <memory>

#include "agents/State.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/onboarding/BaseCanvasStateTransition.h"

namespace crownfield {

// A whole interface screen as a state of a state machine: entering the state shows `canvas`, leaving it
// hides it, through the transition when one is set (a fade), else at once by switching the screen's
// object on and off. At creation the screen takes its starting look: the transition's Init, or simply
// off. Nothing switches the states but the level's own wiring (buttons writing the machine's
// CurrentState).
class BaseCanvasState : public State {
public:
    engine::SceneObject* Canvas() const { return canvas_.Get(); }
    void SetCanvas(engine::SceneObject* canvas) { canvas_ = canvas; }
    const std::shared_ptr<BaseCanvasStateTransition>& Transition() const { return transition_; }
    void SetTransition(std::shared_ptr<BaseCanvasStateTransition> transition) {
        transition_ = std::move(transition);
    }
    // The opacity group on the screen, taken at creation; null without one.
    engine::ui::CanvasGroup* CanvasGroup() const { return canvasGroup_.Get(); }

    void EnterState() override;
    void ExitState() override;

protected:
    // The creation step: takes the screen's group, then gives the screen its starting look.
    void Awake() override;

private:
    engine::Handle<engine::SceneObject> canvas_;
    std::shared_ptr<BaseCanvasStateTransition> transition_;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup_;
};

}  // namespace crownfield
