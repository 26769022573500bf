#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Keeps its element inside the screen's safe area: in every layout pass it stretches the element over
// its parent, less the screen's insets (Screen::SafeArea, in pixels) turned into canvas units with the
// root canvas's scale. Meant for an element whose parent covers the screen (a root canvas); elements
// anchored inside it then stay clear of a notch and rounded corners. Without insets it covers the
// parent exactly.
class SafeAreaFitter : public Component, public LayoutController {
public:
    void SetLayoutHorizontal() override { Fit(RectAxis::Horizontal); }
    void SetLayoutVertical() override { Fit(RectAxis::Vertical); }
    bool ControlsOwnSize() const override { return true; }

private:
    void Fit(RectAxis axis);
};

}  // namespace engine::ui
