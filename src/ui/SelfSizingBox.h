#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectTransform.h"

namespace crownfield {

// An element that sets its own width (or height) to the preferred size the other layout sources on its
// object report (a layout group, a text label), keeping its anchors. As a layout source itself it has no
// size of its own: 0 for every size, at priority 0.
class SelfSizingBox : public engine::Component, public engine::ui::LayoutSource {
public:
    engine::ui::RectAxis Axis() const { return axis_; }
    // Whether the box currently sets its own size along its axis.
    bool DrivesSize() const { return driving_; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override { return 0.0f; }
    float FlexibleWidth() const override { return 0.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override { return 0.0f; }
    float FlexibleHeight() const override { return 0.0f; }
    int LayoutPriority() const override { return 0; }

protected:
    explicit SelfSizingBox(engine::ui::RectAxis axis) : axis_(axis) {}

    void OnEnable() override { RequestRebuild(); }
    void OnDisable() override;

private:
    engine::ui::RectTransform* Rect();
    void FitAlong(engine::ui::RectAxis axis);
    void RequestRebuild();

    engine::ui::RectAxis axis_;
    engine::Handle<engine::ui::RectTransform> rect_;
    bool driving_ = false;
};

}  // namespace crownfield
