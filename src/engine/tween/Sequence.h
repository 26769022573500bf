#pragma once

#include <functional>
#include <memory>

#include "engine/tween/TweenHandle.h"

namespace engine {

class SequenceTween;

// Builds and refers to a timeline of tweens played as one:
//   Sequence::Create().Append(a).Join(b).AppendInterval(0.2f).AppendCallback(done).SetLoops(2);
// Placed tweens belong to the sequence from then on: their handles stay active until the sequence ends, and
// killing one takes it out of the timeline. Their timing (duration, delay, loops, where endless counts as
// one loop) is read when they are placed. Build the sequence right after creating it: once it has taken
// its first step (or been placed in another sequence) its timeline is fixed and further placing is
// ignored, as is placing a tween that has already started or sits in another sequence.
class Sequence : public TweenHandle {
public:
    // Empty when no engine is current.
    static Sequence Create();
    Sequence() = default;

    // After everything placed so far.
    Sequence& Append(const TweenHandle& tween);
    // Together with the tween appended (or joined) last.
    Sequence& Join(const TweenHandle& tween);
    // At `atTime` seconds from the sequence's start, whatever is around it.
    Sequence& Insert(float atTime, const TweenHandle& tween);
    // A pause after everything placed so far.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

    // The settings of any tween, returning the sequence so building can go on after them.
    Sequence& SetDelay(float seconds);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& SetIgnoreTimeScale(bool ignore = true);
    Sequence& SetTimeScale(float rate);
    Sequence& SetLink(Lifetime owner);
    Sequence& SetTarget(const void* target);
    Sequence& OnComplete(std::function<void()> callback);
    Sequence& OnUpdate(std::function<void()> callback);
    Sequence& OnKill(std::function<void()> callback);
    // A sequence's length follows its contents and its timeline plays linearly.
    Sequence& SetDuration(float) = delete;
    Sequence& SetEase(Ease) = delete;
    Sequence& SetRelative(bool) = delete;

private:
    explicit Sequence(const std::shared_ptr<SequenceTween>& tween);
    std::shared_ptr<SequenceTween> LockSequence() const;
    template <class Build>
    Sequence& Edit(Build build);
};

}  // namespace engine
