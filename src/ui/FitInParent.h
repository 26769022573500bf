#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutController.h"

namespace crownfield {

// Shrinks its element (its local scale, about its pivot) so that it fits inside its parent with a
// margin on every side, and leaves it at full size where it fits: a dialog laid out for a landscape
// screen stays whole on the narrow side of a phone held upright. It never enlarges.
class FitInParent : public engine::Component, public engine::ui::LayoutController {
public:
    static constexpr float kDefaultMargin = 16.0f;

    float Margin() const { return margin_; }
    void SetMargin(float margin) { margin_ = margin; }

    void SetLayoutHorizontal() override {}
    // After the horizontal pass both sizes are known.
    void SetLayoutVertical() override;
    bool ControlsOwnSize() const override { return true; }

private:
    float margin_ = kDefaultMargin;
};

}  // namespace crownfield
