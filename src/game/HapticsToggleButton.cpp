/*
 * Mirrors the haptics setting in two pairs of images, one shown while it is on and the other while
 * it is off.
 */
#include "game/HapticsToggleButton.h"

#include "engine/core/SceneObject.h"
#include "game/HapticsManager.h"

namespace crownfield {

namespace {

void ShowExactly(engine::ui::Image* image, bool shown) {
    if (image != nullptr)
        image->SetEnabled(shown);
}

}  // namespace

void HapticsToggleButton::OnEnable() {
    ButtonAction::OnEnable();
    const HapticsManager* haptics = HapticsManager::Instance();
    // Read again on each enable, since the setting may have changed meanwhile; without a haptics
    // manager the switch shows off.
    isOn_ = haptics != nullptr && haptics->HapticsEnabled();
    UpdateState();
}

void HapticsToggleButton::UpdateState() {
    ShowExactly(toggleOn_.Get(), isOn_);
    ShowExactly(iconOn_.Get(), isOn_);
    ShowExactly(toggleOff_.Get(), !isOn_);
    ShowExactly(iconOff_.Get(), !isOn_);
}

void HapticsToggleButton::Execute() {
    ButtonAction::Execute();
    isOn_ = !isOn_;
    // The manager stores the new value; without one, the flip lasts only until the next enable.
    if (HapticsManager* haptics = HapticsManager::Instance())
        haptics->SetHapticsEnabled(isOn_);
    UpdateState();
}

}  // namespace crownfield
