#pragma once

namespace engine::ui {

// A component that tells layout groups how big its element wants to be. A negative value means "no
// opinion"; among the sources on one object the highest priority with an opinion wins, and on a tie
// the largest value. Sizes are computed per axis, widths first, children before parents.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;

    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}

    virtual float MinWidth() const { return -1.0f; }
    virtual float PreferredWidth() const { return -1.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return -1.0f; }
    virtual float PreferredHeight() const { return -1.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    virtual int LayoutPriority() const { return 0; }
};

}  // namespace engine::ui
