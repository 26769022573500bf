/*
 * Connects a button's click to Execute() on enable and disconnects it on disable.
 */
#include "ui/ButtonAction.h"

#include "engine/core/SceneObject.h"

namespace crownfield {

void ButtonAction::TakeButtonOfOwnObject() {
    if (!button_)
        button_ = GetObject().GetComponent<engine::ui::Button>();
}

void ButtonAction::OnEnable() {
    engine::ui::Button* button = button_.Get();
    if (button == nullptr)
        return;
    clickListener_ = button->OnClick().AddListener(GetLifetime(), [this] { Execute(); });
    // Remembered apart from `button_`, so that OnDisable unsubscribes from the right button even
    // if SetButton was called in between.
    subscribedButton_ = button;
}

void ButtonAction::OnDisable() {
    if (engine::ui::Button* button = subscribedButton_.Get())
        button->OnClick().RemoveListener(clickListener_);
    subscribedButton_.Reset();
}

}  // namespace crownfield
