#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace crownfield {

// One segment of a health bar: its fill (0 to 1) shows the segment's share of the health left.
class HealthBarItemController : public engine::Component {
public:
    engine::ui::Image* Fill() const { return fill_.Get(); }
    void SetFill(engine::ui::Image* fill) { fill_ = fill; }
    // 0 without a fill image.
    float FillAmount() const;
    void SetFillAmount(float fillAmount);

private:
    engine::Handle<engine::ui::Image> fill_;
};

}  // namespace crownfield
