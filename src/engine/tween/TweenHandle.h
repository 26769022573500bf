#pragma once

#include <functional>
#include <memory>

#include "engine/core/Lifetime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class TweenBase;

// A cheap, copyable reference to a tween. It never keeps the tween alive and stays safe after the tween is
// gone: an empty or expired handle is inactive and ignores every call.
//
// The settings return the handle so they chain: Tween::To(...).SetEase(Ease::OutBack).SetDelay(0.2f).
// Timing settings (duration, delay, loops) are read when the tween starts or is placed in a sequence.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenBase> tween) : tween_(std::move(tween)) {}

    // False once it completed, was killed, or its linked owner died. Awaiting a handle waits on this.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Seconds played after the delay, over all loops.
    float Elapsed() const;
    // One loop's length in seconds (a sequence's follows its contents).
    float Duration() const;

    // With `complete`: jumps to the end value and runs OnComplete first.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    // Takes the tween's first step now instead of in the next engine update: it captures and applies
    // its start values at once, so that update already advances it by the frame's time. For a tween
    // restarted every frame, which would otherwise never leave its start value. Comes after the timing
    // settings; a delayed tween only begins its delay. Does nothing to a tween inside a sequence.
    TweenHandle& StartNow();

    TweenHandle& SetDuration(float seconds);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    // `loops` -1 plays forever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Plays on real time, unaffected by the global time scale (the game speed) and by a pause (menus, the
    // pause screen, a regrow that must take real seconds).
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);
    // Playback rate of this tween on top of the global time scale.
    TweenHandle& SetTimeScale(float rate);
    // The tween dies silently, without callbacks, when the owner dies.
    TweenHandle& SetLink(Lifetime owner);
    // What TweenEngine::Kill(target) matches.
    TweenHandle& SetTarget(const void* target);
    // The end value counts from the start value (a To tween) or the from value from the current one.
    TweenHandle& SetRelative(bool relative = true);
    TweenHandle& OnComplete(std::function<void()> callback);
    // After each applied step.
    TweenHandle& OnUpdate(std::function<void()> callback);
    // When the tween ends, completed or killed (not when it dies with its owner).
    TweenHandle& OnKill(std::function<void()> callback);

    bool operator==(const TweenHandle& other) const {
        return !tween_.owner_before(other.tween_) && !other.tween_.owner_before(tween_);
    }

protected:
    std::shared_ptr<TweenBase> Lock() const { return tween_.lock(); }

private:
    friend class TweenLauncher;
    template <class Edit>
    TweenHandle& Modify(Edit edit);

    std::weak_ptr<TweenBase> tween_;
};

}  // namespace engine
