/*
 * Chains two scale tweens on the component's own transform, the second ending at exactly 1
 * whatever the scale was before, and ties the sequence to the component's lifetime.
 */
#include "construction/BuildingBuildCompleteAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

namespace crownfield {

void BuildingBuildCompleteAnimation::Play() {
    engine::Transform& building = GetTransform();
    engine::Sequence::Create()
        .Append(engine::Scale(building, {1.4f, 0.8f, 1.4f}, SQUASH_SECONDS).SetEase(engine::Ease::OutQuad))
        .Append(engine::Scale(building, 1.0f, SETTLE_SECONDS).SetEase(engine::Ease::OutQuad))
        .SetLink(GetLifetime());
}

}  // namespace crownfield
