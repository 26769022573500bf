/*
 * Steps one piece through its states and hands the visible work to the shared animation. Three
 * flags hold the state, and each way of finishing ends in AnimationDone, which tells the
 * listeners.
 */
#include "construction/BuildAnimator.h"

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

namespace crownfield {

void BuildAnimator::Init() {
    if (init_)
        return;
    init_ = true;
    if (animation_)
        animation_->Init(*this);
}

void BuildAnimator::ResetAnimation() {
    if (!animating_ && !done_ && animation_)
        animation_->Reset(*this);
}

void BuildAnimator::Animate() {
    if (animating_ || done_)
        return;
    // Set before the animation runs, because the callback is ignored unless the piece is
    // animating, and an animation may call it before Animate returns.
    animating_ = true;
    Init();
    if (!animation_) {
        AnimationDone();
        return;
    }
    // A late call (the piece was completed meanwhile, or is gone) changes nothing.
    const engine::Handle<BuildAnimator> self(this);
    const bool playing = animation_->Animate(*this, [self] {
        if (BuildAnimator* animator = self.Get(); animator != nullptr && animator->animating_)
            animator->AnimationDone();
    });
    if (!playing && animating_) {
        engine::Log::Warning("[BuildAnimator] the animation of '" + GetObject().GetName() +
                             "' cannot play; the piece is finished at once");
        AnimationDone();
    }
}

void BuildAnimator::AnimationDone() {
    // Both flags change before the event is raised, so a listener that asks IsDone already gets
    // true.
    animating_ = false;
    done_ = true;
    onAnimationDone.Invoke();
}

void BuildAnimator::Complete() {
    if (animation_)
        animation_->Complete(*this);
    AnimationDone();
}

void BuildAnimator::LogWrongType(std::string_view key) const {
    engine::Log::Error("[BuildAnimator] the value under '" + std::string(key) + "' of '" +
                       GetObject().GetName() + "' has another type; its default is used");
}

}  // namespace crownfield
