#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace crownfield {

// Binds one interface button to one action: while this component is enabled, a click on the button runs
// Execute(), which derived buttons override (calling the base first). Without a button it does nothing.
class ButtonAction : public engine::Component {
public:
    ButtonAction() = default;
    // A copy takes the settings; it subscribes when it is enabled itself.
    ButtonAction(const ButtonAction& other) : Component(other), button_(other.button_) {}

    engine::ui::Button* GetButton() const { return button_.Get(); }
    void SetButton(engine::ui::Button* button) { button_ = button; }

    // The action of a click.
    virtual void Execute() {}

    // For the level's builders: takes the button on the same object when none is set.
    void TakeButtonOfOwnObject();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<engine::ui::Button> button_;
    engine::Handle<engine::ui::Button> subscribedButton_;
    engine::ListenerId clickListener_ = 0;
};

}  // namespace crownfield
