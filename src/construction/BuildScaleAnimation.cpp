/*
 * Drops a piece into place with a tween timeline and keeps what it needs in the piece's own
 * animation data, so the piece carries its built look and its running timeline. Init has to come
 * first, while the piece still has its built scale and position, because Animate and Complete read
 * those back. Reset hides the piece by scaling it to zero, Animate starts the fall, and Complete
 * or Kill stops it through the stored handle.
 */
#include "construction/BuildScaleAnimation.h"

#include <utility>

#include "construction/BuildAnimator.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "game/GameManager.h"
#include "game/ImpactFeedbackType.h"

namespace crownfield {

namespace {

using engine::Vector3;

// The piece's smoke and shake, where it stands now; nothing once it is gone.
void PuffSmoke(const engine::Handle<engine::SceneObject>& smoke, const engine::Handle<BuildAnimator>& build) {
    const engine::SceneObject* effect = smoke.Get();
    BuildAnimator* piece = build.Get();
    if (effect == nullptr || piece == nullptr)
        return;
    engine::SceneObject& copy = piece->GetWorld().Instantiate(*effect, piece->GetTransform().GetPosition(),
                                                              engine::Quaternion::Identity());
    // The template is kept inactive, so its copy has to be switched on to be seen.
    copy.SetActive(true);
}

void ShakeAt(const engine::Handle<BuildAnimator>& build) {
    BuildAnimator* piece = build.Get();
    if (piece == nullptr)
        return;
    if (GameManager* game = engine::SingleInstance<GameManager>::In(piece->GetWorld()))
        game->ImpactFeedback(ImpactFeedbackType::Building, piece->GetObject());
}

Vector3 BuiltScale(const BuildAnimator& build) {
    return build.GetAnimationData(BuildScaleAnimation::SCALE_KEY, Vector3::One());
}

Vector3 BuiltPosition(const BuildAnimator& build) {
    return build.GetAnimationData(BuildScaleAnimation::POSITION_KEY, Vector3::Zero());
}

}  // namespace

void BuildScaleAnimation::Init(BuildAnimator& build) {
    const engine::Transform& piece = build.GetTransform();
    build.SetAnimationData(SCALE_KEY, piece.GetLocalScale());
    build.SetAnimationData(POSITION_KEY, piece.GetLocalPosition());
}

void BuildScaleAnimation::Reset(BuildAnimator& build) {
    build.GetTransform().SetLocalScale(Vector3::Zero());
}

bool BuildScaleAnimation::Animate(BuildAnimator& build, DoneCallback done) {
    // Leaving here also keeps the time scale below from dividing by zero.
    if (duration <= 0.0f) {
        FinishAtOnce(build, done);
        return true;
    }
    engine::Transform& piece = build.GetTransform();
    const Vector3 position = BuiltPosition(build);
    const Vector3 scale = BuiltScale(build);
    // A built scale of (1, 1, 1) lands as (1.5, 0.5, 1.5): wider on the ground and half as high.
    const Vector3 squashed{1.5f * scale.x, 0.5f * scale.y, 1.5f * scale.z};
    piece.SetLocalPosition(position + Vector3{0.0f, DROP_HEIGHT, 0.0f});

    // The callbacks run later, when the piece or the template may be gone, so they hold handles
    // and look them up again.
    const engine::Handle<BuildAnimator> handle(build);
    const engine::Handle<engine::SceneObject> smoke = smokeParticles_;
    engine::Sequence timeline = engine::Sequence::Create();
    // Times here are timeline units, not seconds. With a duration of 0.5 the time scale is 2 / 0.5
    // = 4, so the landing at 1 comes after 0.25 seconds; exitTime is stretched the same way.
    timeline.Insert(0.0f, engine::MoveLocal(piece, position, 1.0f))
        .Insert(0.0f, engine::Scale(piece, squashed, 1.0f))
        .InsertCallback(1.0f, [smoke, handle] { PuffSmoke(smoke, handle); })
        .Insert(1.0f, engine::Scale(piece, scale, 1.0f))
        .InsertCallback(exitTime, std::move(done))
        .OnComplete([handle] { ShakeAt(handle); })
        .SetTimeScale(TIMELINE_LENGTH / duration)
        .SetLink(build.GetObject().GetLifetime());
    build.SetAnimationData(TIMELINE_KEY, engine::TweenHandle(timeline));
    return true;
}

void BuildScaleAnimation::Complete(BuildAnimator& build) {
    // The timeline has to stop first, or its tweens could overwrite the built scale and position
    // set next.
    Kill(build);
    build.GetTransform().SetLocalScale(BuiltScale(build));
    build.GetTransform().SetLocalPosition(BuiltPosition(build));
}

void BuildScaleAnimation::Kill(BuildAnimator& build) {
    build.GetAnimationData(TIMELINE_KEY, engine::TweenHandle()).Kill();
}

void BuildScaleAnimation::FinishAtOnce(BuildAnimator& build, const DoneCallback& done) {
    Complete(build);
    // The step's callback may remove the piece, so the shake after it goes through a handle and is
    // skipped when nothing is left.
    const engine::Handle<BuildAnimator> handle(build);
    PuffSmoke(smokeParticles_, handle);
    if (done)
        done();
    ShakeAt(handle);
}

}  // namespace crownfield
