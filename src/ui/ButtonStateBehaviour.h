#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace crownfield {

// Swaps a button's looks: the "Normal" object while the button accepts clicks, the "Disabled" object
// while it does not (its own flag or an opacity group above it).
class ButtonStateBehaviour : public engine::Component {
public:
    static constexpr const char* NORMAL_STATE_NAME = "Normal";
    static constexpr const char* DISABLED_STATE_NAME = "Disabled";

    engine::ui::Button* GetButton() const { return button_.Get(); }
    void SetButton(engine::ui::Button* button) { button_ = button; }
    void SetNormalState(engine::SceneObject* state) { normalState_ = state; }
    void SetDisabledState(engine::SceneObject* state) { disabledState_ = state; }
    // The state last applied.
    bool IsInteractable() const { return interactable_; }

    // For the level's builders: the button on this object or its nearest ancestor, and the children
    // named "Normal" and "Disabled".
    void FillFromHierarchy();
    void ApplyLooks();

protected:
    void Awake() override { ApplyLooks(); }
    void Update() override;

private:
    engine::Handle<engine::ui::Button> button_;
    engine::Handle<engine::SceneObject> normalState_;
    engine::Handle<engine::SceneObject> disabledState_;
    bool interactable_ = false;
};

}  // namespace crownfield
