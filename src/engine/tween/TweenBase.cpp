/*
 * Runs a tween's clock and its life from playing to completed or killed. GoTo turns a time into a
 * loop and a position in it, and Apply hands that playhead to the subclass, then runs the update
 * and completion callbacks. Step drives a tween frame by frame, while a sequence moves the tweens
 * it owns through GoTo and Rewind. Setters and callbacks may end the tween midway, so the phase is
 * checked again after them.
 */
#include "engine/tween/TweenBase.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float NonNegativeOrZero(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}
}  // namespace

TweenBase::TweenBase(float duration) {
    SetDuration(duration);
}

void TweenBase::SetDuration(float seconds) {
    duration_ = NonNegativeOrZero(seconds);
}

void TweenBase::SetDelay(float seconds) {
    delay_ = NonNegativeOrZero(seconds);
}

void TweenBase::SetLoops(int loops, LoopType type) {
    // Negative counts become -1 (forever) and 0 becomes 1, so the last loop's index never falls
    // below 0.
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
}

void TweenBase::SetTimeScale(float rate) {
    timeScale_ = NonNegativeOrZero(rate);
}

void TweenBase::SetLink(Lifetime owner) {
    link_ = std::move(owner);
    linked_ = true;
}

float TweenBase::Elapsed() const {
    return static_cast<float>(std::max(0.0, elapsed_ - delay_));
}

void TweenBase::Step(float gameDeltaTime, float realDeltaTime) {
    if (phase_ != Phase::Playing)
        return;
    // Checked before the pause, so a paused tween still ends when its owner dies.
    if (!IsLinkAlive()) {
        DieSilently();
        return;
    }
    if (paused_)
        return;
    if (!stepped_) {
        stepped_ = true;
        GoTo(0.0);
    } else {
        float deltaTime = (ignoreTimeScale_ ? realDeltaTime : gameDeltaTime) * timeScale_;
        GoTo(elapsed_ + deltaTime);
    }
    if (phase_ == Phase::Playing && atEnd_)
        Finish(Phase::Completed);
}

void TweenBase::Kill(bool complete) {
    if (phase_ != Phase::Playing)
        return;
    if (!IsLinkAlive()) {
        DieSilently();
        return;
    }
    if (complete) {
        stepped_ = true;
        // A tween completed during its delay has no start values yet; they must be captured before
        // the end is applied.
        if (!started_) {
            started_ = true;
            Start();
        }
        Playhead end = loops_ < 0 && !nested_ ? EndOfCurrentLoop() : PlayheadAt(FullDuration());
        // With a delay of 1, a duration of 2 and loop index 3 this gives 1 + 6 + 2 = 9.
        elapsed_ = delay_ + static_cast<double>(end.loopIndex) * duration_ + end.loopTime;
        Apply(end);
        if (phase_ != Phase::Playing)
            return;  // a callback ended it already
    }
    Finish(complete ? Phase::Completed : Phase::Killed);
}

double TweenBase::FullDuration() const {
    int loops = EffectiveLoops() < 0 ? 1 : EffectiveLoops();
    return delay_ + static_cast<double>(duration_) * loops;
}

void TweenBase::GoTo(double time) {
    elapsed_ = std::max(0.0, time);
    if (elapsed_ < delay_) {
        // Moved back into its delay after starting, the tween shows its start again.
        if (started_)
            Evaluate(Playhead{});
        loopIndex_ = 0;
        atEnd_ = false;
        return;
    }
    if (!started_) {
        started_ = true;
        Start();
    }
    Apply(PlayheadAt(elapsed_));
}

void TweenBase::Rewind() {
    if (started_)
        OnRewind();
    elapsed_ = 0.0;
    loopIndex_ = 0;
    atEnd_ = false;
}

void TweenBase::EndWithParent(Phase phase, bool notify) {
    if (phase_ != Phase::Playing)
        return;
    phase_ = phase;
    if (notify)
        RunOnKill();
    OnFinished(phase, notify);
}

void TweenBase::DieSilently() {
    if (phase_ != Phase::Playing)
        return;
    phase_ = Phase::Killed;
    OnFinished(phase_, false);
}

float TweenBase::EasedProgress(const Playhead& playhead) const {
    float fraction = duration_ > 0.0f ? playhead.loopTime / duration_ : 1.0f;
    // Two yoyo loops end on loop index 1, where a fraction of 1 becomes 0 before easing.
    if (IsBackwardLoop(playhead.loopIndex))
        fraction = 1.0f - fraction;
    return EvaluateEase(ease_, fraction);
}

void TweenBase::FireComplete() {
    if (!onComplete_)
        return;
    auto callback = onComplete_;  // the callback may replace itself
    callback();
}

Playhead TweenBase::PlayheadAt(double time) const {
    double playTime = std::max(0.0, time - delay_);
    int loops = EffectiveLoops();
    bool forever = loops < 0;
    if (duration_ <= 0.0f) {
        return Playhead{forever ? 0 : loops - 1, 0.0f, !forever};
    }
    // The exact end counts as the last loop at full length, not as a further loop at time 0.
    // Before it, with delay 0.2, duration 0.5, three loops and time 1.4, the 1.2 seconds played
    // give loop index 2 at 0.2.
    if (!forever && playTime >= static_cast<double>(duration_) * loops) {
        return Playhead{loops - 1, duration_, true};
    }
    auto loopIndex = static_cast<int64_t>(std::floor(playTime / duration_));
    auto loopTime = static_cast<float>(playTime - static_cast<double>(loopIndex) * duration_);
    return Playhead{loopIndex, std::clamp(loopTime, 0.0f, duration_), false};
}

Playhead TweenBase::EndOfCurrentLoop() const {
    return Playhead{loopIndex_, duration_, true};
}

void TweenBase::Apply(const Playhead& playhead) {
    loopIndex_ = playhead.loopIndex;
    Evaluate(playhead);
    if (phase_ != Phase::Playing)
        return;
    if (onUpdate_)
        onUpdate_();
    if (phase_ != Phase::Playing)
        return;
    if (!playhead.reachedEnd) {
        atEnd_ = false;
    } else if (!atEnd_) {
        // Set before the callback and kept until the playhead leaves the end, so staying there
        // doesn't fire completion again.
        atEnd_ = true;
        FireComplete();
    }
}

void TweenBase::Finish(Phase phase) {
    // The phase changes first, so a Kill from inside the callback returns at once.
    phase_ = phase;
    RunOnKill();
    OnFinished(phase, true);
}

void TweenBase::RunOnKill() {
    if (!onKill_)
        return;
    auto callback = onKill_;
    callback();
}

}  // namespace engine
