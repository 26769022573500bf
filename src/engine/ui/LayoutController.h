#pragma once

namespace engine::ui {

// A component that sets rectangles during a layout pass: a layout group places its children, a
// content size fitter sizes its own element. Widths are set before heights, parents before children,
// and on one object the controllers of its own size run before those of its children.
class LayoutController {
public:
    virtual ~LayoutController() = default;

    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual bool ControlsOwnSize() const { return false; }
};

}  // namespace engine::ui
