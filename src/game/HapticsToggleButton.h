#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "ui/ButtonAction.h"

namespace crownfield {

// The settings switch for haptics: each click flips the setting; the switch and the icon show its state.
class HapticsToggleButton : public ButtonAction {
public:
    void SetToggleOn(engine::ui::Image* image) { toggleOn_ = image; }
    void SetToggleOff(engine::ui::Image* image) { toggleOff_ = image; }
    void SetIconOn(engine::ui::Image* image) { iconOn_ = image; }
    void SetIconOff(engine::ui::Image* image) { iconOff_ = image; }
    bool IsOn() const { return isOn_; }

    void Execute() override;
    void UpdateState();

protected:
    void OnEnable() override;

private:
    engine::Handle<engine::ui::Image> toggleOn_;
    engine::Handle<engine::ui::Image> toggleOff_;
    engine::Handle<engine::ui::Image> iconOn_;
    engine::Handle<engine::ui::Image> iconOff_;
    bool isOn_ = false;
};

}  // namespace crownfield
