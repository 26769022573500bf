#pragma once

#include "ui/SelfSizingBox.h"

namespace crownfield {

// Sets its own width to what its content prefers.
class HorizontalBox : public SelfSizingBox {
public:
    HorizontalBox() : SelfSizingBox(engine::ui::RectAxis::Horizontal) {}
};

}  // namespace crownfield
