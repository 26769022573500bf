#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "construction/BuildAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace crownfield {

// One piece of a building: plays the piece's animation when its construction zone starts the step, and
// tells when the piece is done. Without an animation the piece is done in the frame it starts.
//
//   fresh -> initialised (Init) -> reset (ResetAnimation, before the first frame) -> animating (Animate)
//   -> done (AnimationDone); Complete jumps from any state to done.
//
// A step whose animation cannot play (a proxy without its controller animation, a clean-up without its
// site) is finished at once with a log line, so the zone never stalls with the money spent.
class BuildAnimator : public engine::Component {
public:
    bool IsAnimating() const { return animating_; }
    bool IsDone() const { return done_; }
    bool IsInitialised() const { return init_; }

    const std::shared_ptr<BuildAnimation>& Animation() const { return animation_; }
    void SetAnimation(std::shared_ptr<BuildAnimation> animation) { animation_ = std::move(animation); }

    // Once per animator: lets the animation remember what it needs about the piece.
    void Init();
    // The unbuilt look; nothing for a piece that is animating or done.
    void ResetAnimation();
    // Starts the piece unless it is animating or done.
    void Animate();
    // The piece has reached its end state: no longer animating, done, onAnimationDone raised.
    void AnimationDone();
    // The built look at once, then AnimationDone (raised again for a piece that is already done).
    void Complete();

    // Per-animator values the shared animation keeps about this piece.
    void SetAnimationData(const std::string& key, std::any value) { animationData_[key] = std::move(value); }
    bool HasAnimationData(std::string_view key) const { return animationData_.contains(key); }
    // The value under `key`, or `fallback` when the key is absent. A value of another type is a mistake
    // of the animation: it is logged and `fallback` is returned.
    template <class T>
    T GetAnimationData(std::string_view key, T fallback) const {
        const auto found = animationData_.find(key);
        if (found == animationData_.end())
            return fallback;
        if (const T* value = std::any_cast<T>(&found->second))
            return *value;
        LogWrongType(key);
        return fallback;
    }

    engine::Event<> onAnimationDone;

private:
    void LogWrongType(std::string_view key) const;

    std::shared_ptr<BuildAnimation> animation_;
    std::map<std::string, std::any, std::less<>> animationData_;
    bool init_ = false;
    bool animating_ = false;
    bool done_ = false;
};

}  // namespace crownfield
