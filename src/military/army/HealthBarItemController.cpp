/*
 * Passes a segment's fill level to and from its image; without an image, writes are dropped and
 * reads give 0.
 */
#include "military/army/HealthBarItemController.h"

namespace crownfield {

float HealthBarItemController::FillAmount() const {
    const engine::ui::Image* fill = fill_.Get();
    return fill != nullptr ? fill->GetFillAmount() : 0.0f;
}

void HealthBarItemController::SetFillAmount(float fillAmount) {
    if (engine::ui::Image* fill = fill_.Get())
        fill->SetFillAmount(fillAmount);
}

}  // namespace crownfield
