#pragma once

#include "ui/SelfSizingBox.h"

namespace crownfield {

// Sets its own height to what its content prefers.
class VerticalBox : public SelfSizingBox {
public:
    VerticalBox() : SelfSizingBox(engine::ui::RectAxis::Vertical) {}
};

}  // namespace crownfield
