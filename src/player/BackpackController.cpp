/*
 * Maps a carried amount linearly to one uniform scale and puts it on the backpack, at once or as a
 * tween; without a backpack object it does nothing.
 */
#include "player/BackpackController.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TransformTweens.h"

namespace crownfield {

float BackpackController::ScaleFor(float amount) const {
    // Without a positive amount to grow towards, the backpack is as full as it gets.
    if (!(backpackMaxAmount > 0.0f))
        return backpackMaxScale;
    // With scales 1 to 2 and a maximum of 1000, 250 gives 1.25, and 5000 is clamped to give 2.
    const float carried = std::clamp(amount, 0.0f, backpackMaxAmount);
    return backpackMinScale + (carried / backpackMaxAmount) * (backpackMaxScale - backpackMinScale);
}

void BackpackController::UpdateBackpack(float amount, bool instant) {
    engine::SceneObject* backpack = backpack_.Get();
    if (backpack == nullptr)
        return;
    const float scale = ScaleFor(amount);
    engine::Transform& transform = backpack->GetTransform();
    if (instant)
        transform.SetLocalScale(engine::Vector3{scale, scale, scale});
    else
        engine::Scale(transform, scale, SCALE_SECONDS);
}

}  // namespace crownfield
