/*
 * Adds the rise out of the ground to the unlockable's looks. UpdateState lets the base class act
 * first, then SetTileState either puts the content at full size or starts two tweens, for scale
 * and height, which StopRise can finish early.
 */
#include "tiles/TileController.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"

namespace crownfield {

bool TileController::IsOpen() const {
    return Unlocked() && GetObject().IsActiveInHierarchy();
}

void TileController::UpdateState(bool instant) {
    UnlockableController::UpdateState(instant);
    if (Unlocked())
        SetTileState(instant);
}

void TileController::SetTileState(bool instant) {
    engine::SceneObject* content = UnlockedState();
    if (content == nullptr)
        return;
    engine::Transform& transform = content->GetTransform();
    if (instant) {
        // Also brings the height of a rise under way to 0, since only the scale is set below.
        StopRise();
        transform.SetLocalScale(engine::Vector3::One());
        return;
    }
    // Finishing the old tweens after the new start pose is set would overwrite it.
    StopRise();
    transform.SetLocalPosition({0.0f, -RISE_DEPTH, 0.0f});
    transform.SetLocalScale(engine::Vector3::Zero());
    riseScale_ = engine::Scale(transform, 1.0f, RISE_SECONDS).SetEase(engine::Ease::OutQuad);
    riseHeight_ = engine::MoveLocalY(transform, 0.0f, RISE_SECONDS).SetEase(engine::Ease::OutQuad);
}

// A rise under way ends where it was going, so a restored state never leaves the content half grown.
void TileController::StopRise() {
    riseScale_.Complete();
    riseHeight_.Complete();
}

}  // namespace crownfield
