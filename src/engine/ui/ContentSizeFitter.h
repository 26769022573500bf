#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutController.h"

namespace engine::ui {

enum class FitMode {
    Unconstrained,  // leave the size alone
    MinSize,
    PreferredSize,
};

// Sizes its own element to the minimum or preferred size its layout sources report (a list's content
// growing with its rows, a label growing with its text).
class ContentSizeFitter : public Component, public LayoutController {
public:
    FitMode GetHorizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode fit) { horizontalFit_ = fit; }
    FitMode GetVerticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode fit) { verticalFit_ = fit; }

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool ControlsOwnSize() const override { return true; }

private:
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace engine::ui
