#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Lifetime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Playhead.h"

namespace engine {

// One running animation: its settings, its playhead and its life. Subclasses say what the playhead drives
// (a value, a punch, a timeline of other tweens). Game code never sees this class, only TweenHandle.
//
// Timing: a tween takes its first step in the first engine update after its creation (in the same update
// when it is created from inside an update, e.g. by another tween's callback). That step consumes no time:
// a tween without delay captures its start values and applies them, so it never skips its start value.
// From the next step on it advances by the frame's delta time.
class TweenBase {
public:
    enum class Phase {
        Playing,
        Completed,
        Killed,
    };

    explicit TweenBase(float duration);
    virtual ~TweenBase() = default;
    TweenBase(const TweenBase&) = delete;
    TweenBase& operator=(const TweenBase&) = delete;

    // Settings. Timing settings are read when the tween starts, so they belong right after creation.
    virtual void SetDuration(float seconds);
    void SetDelay(float seconds);
    void SetEase(Ease ease) { ease_ = ease; }
    void SetLoops(int loops, LoopType type);
    void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }
    void SetTimeScale(float rate);
    void SetLink(Lifetime owner);
    void SetTarget(const void* target) { target_ = target; }
    void SetRelative(bool relative) { relative_ = relative; }
    void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }
    void SetOnUpdate(std::function<void()> callback) { onUpdate_ = std::move(callback); }
    void SetOnKill(std::function<void()> callback) { onKill_ = std::move(callback); }
    void SetPaused(bool paused) { paused_ = paused; }

    float Duration() const { return duration_; }
    const void* Target() const { return target_; }
    bool IsPaused() const { return paused_; }
    // Seconds played after the delay, over all loops.
    float Elapsed() const;
    // Still to be played: neither completed nor killed, and its linked owner (if any) lives.
    bool IsActive() const { return phase_ == Phase::Playing && IsLinkAlive(); }
    bool IsFinished() const { return phase_ != Phase::Playing; }
    bool HasStepped() const { return stepped_; }
    bool IsNested() const { return nested_; }

    // One frame for a tween the engine drives itself.
    void Step(float gameDeltaTime, float realDeltaTime);
    // Ends the tween; with `complete` it first jumps to its end (end of the current loop when looping
    // forever) and runs its completion callback. A tween whose owner died ends silently either way.
    void Kill(bool complete);

    // Used by a sequence that owns this tween.
    void MarkNested() { nested_ = true; }
    // Delay plus every loop; a tween looping forever counts one loop inside a sequence.
    double FullDuration() const;
    // Moves the playhead to `time` seconds since the tween's slot began (delay included) and applies it.
    void GoTo(double time);
    // Puts the tween back at its start without callbacks, keeping the start values it captured.
    void Rewind();
    // True for this tween and, for a sequence, every tween inside it.
    virtual bool Contains(const TweenBase* tween) const { return tween == this; }
    // The owning sequence ended; so does this tween. `notify` runs OnKill.
    void EndWithParent(Phase phase, bool notify);
    // Ends without callbacks: the owner is gone and so may be everything the callbacks touch.
    void DieSilently();
    bool IsLinkAlive() const { return !linked_ || link_.IsAlive(); }

protected:
    // Captures start values; called once, when the delay is over.
    virtual void Start() {}
    // Applies the playhead (the tween is started).
    virtual void Evaluate(const Playhead& playhead) = 0;
    // Shows the start of the tween again after a rewind (the tween has started).
    virtual void OnRewind() { Evaluate(Playhead{}); }
    // The tween has just ended; `notify` tells whether callbacks may run.
    virtual void OnFinished(Phase /*phase*/, bool /*notify*/) {}

    // Position in [0, 1] along start -> end for the playhead, yoyo loops playing backwards, eased.
    float EasedProgress(const Playhead& playhead) const;
    bool IsBackwardLoop(int64_t loopIndex) const { return loopType_ == LoopType::Yoyo && loopIndex % 2 == 1; }
    bool IsRelative() const { return relative_; }
    bool IsStarted() const { return started_; }
    LoopType GetLoopType() const { return loopType_; }
    bool IsPlayingPhase() const { return phase_ == Phase::Playing; }
    void FireComplete();

private:
    int EffectiveLoops() const { return loops_ < 0 && nested_ ? 1 : loops_; }
    Playhead PlayheadAt(double time) const;
    Playhead EndOfCurrentLoop() const;
    void Apply(const Playhead& playhead);
    void Finish(Phase phase);
    void RunOnKill();

    float duration_ = 0.0f;
    float delay_ = 0.0f;
    int loops_ = 1;  // -1: forever
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = kDefaultEase;
    bool ignoreTimeScale_ = false;
    float timeScale_ = 1.0f;
    bool linked_ = false;
    Lifetime link_;
    const void* target_ = nullptr;
    bool relative_ = false;
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;
    std::function<void()> onKill_;

    Phase phase_ = Phase::Playing;
    bool paused_ = false;
    bool stepped_ = false;
    bool started_ = false;
    bool atEnd_ = false;
    bool nested_ = false;
    double elapsed_ = 0.0;  // since the first step, delay included
    int64_t loopIndex_ = 0;
};

}  // namespace engine
