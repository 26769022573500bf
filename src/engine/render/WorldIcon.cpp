/*
 * Adds an icon to the frame as one camera-facing quad, or nothing when it is invisible or has no
 * area.
 */
#include "engine/render/WorldIcon.h"

#include "engine/core/SceneObject.h"

namespace engine::render {

void WorldIcon::Gather(RenderFrame& frame) const {
    if (color_.a <= 0.0f || size_.x <= 0.0f || size_.y <= 0.0f)
        return;
    frame.AddBillboard(GetTransform().GetPosition() + offset_, size_, uvMin_, uvMax_, color_, texture_,
                       onTop_);
}

}  // namespace engine::render
