/*
 * Plays the deck's hop as one sequence of three stages, each pairing a scale with a height change
 * of equal length. Without a deck nothing plays.
 */
#include "construction/BridgeBuildCompleteAnimation.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

namespace crownfield {

void BridgeBuildCompleteAnimation::Play() {
    engine::SceneObject* deck = target_.Get();
    if (deck == nullptr)
        return;
    engine::Transform& transform = deck->GetTransform();
    using engine::Ease;
    // The start times count from the sequence's beginning, so changing one stage's length means
    // moving the later ones and SECONDS: the last ends at 1.0 + 0.65 = 1.65.
    engine::Sequence::Create()
        .Insert(0.0f, engine::Scale(transform, {1.0f, 1.4f, 1.0f}, 0.35f).SetEase(Ease::OutQuad))
        .Insert(0.0f, engine::MoveY(transform, 2.0f, 0.35f).SetEase(Ease::OutQuad))
        .Insert(0.35f, engine::Scale(transform, {1.0f, 0.85f, 1.0f}, 0.65f).SetEase(Ease::InQuad))
        .Insert(0.35f, engine::MoveY(transform, -0.38f, 0.65f).SetEase(Ease::InQuad))
        .Insert(1.0f, engine::Scale(transform, 1.0f, 0.65f).SetEase(Ease::OutQuad))
        .Insert(1.0f, engine::MoveY(transform, 0.0f, 0.65f).SetEase(Ease::OutQuad))
        .SetLink(deck->GetLifetime());
}

}  // namespace crownfield
