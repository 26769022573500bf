#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenBase.h"

namespace engine {

// A timeline of tweens and callbacks played as one tween. It owns the tweens placed on it: they no longer
// update on their own, and they end when it ends. Its length follows its contents; it plays linearly.
//
// Callbacks run when the playhead crosses their time, in either direction (a yoyo loop runs them again on
// the way back). A restarting loop rewinds the tweens silently to their captured start values.
class SequenceTween final : public TweenBase {
public:
    SequenceTween() : TweenBase(0.0f) {}

    // Placing refuses (returns false) a tween already in a sequence, one that has already taken a step, one
    // that has ended, one that would contain this sequence, and anything once this sequence has started or
    // been placed in another sequence.
    bool Append(const std::shared_ptr<TweenBase>& tween);
    bool Join(const std::shared_ptr<TweenBase>& tween);
    bool Insert(double atTime, const std::shared_ptr<TweenBase>& tween);
    bool AppendInterval(double seconds);
    bool AppendCallback(std::function<void()> callback);
    bool InsertCallback(double atTime, std::function<void()> callback);

    void SetDuration(float /*seconds*/) override {}
    bool Contains(const TweenBase* tween) const override;

protected:
    void Evaluate(const Playhead& playhead) override;
    void OnRewind() override;
    void OnFinished(Phase phase, bool notify) override;

private:
    struct Entry {
        double start = 0.0;
        std::shared_ptr<TweenBase> tween;  // null for a callback
        std::function<void()> callback;

        double End() const { return tween ? start + tween->FullDuration() : start; }
    };

    // Once playing, or placed in another sequence, the timeline is fixed.
    bool IsLocked() const;
    bool CanPlace(const std::shared_ptr<TweenBase>& tween) const;
    void Place(Entry entry);
    void StretchTo(double time);
    void FinishLoop();
    void Move(double to);
    void MoveForward(double from, double to);
    void MoveBackward(double from, double to);
    void Drive(const Entry& entry, double timelineTime);
    void RewindChildren();
    void RewindEntries();

    std::vector<Entry> entries_;  // by start time, ties in placing order
    double lastAppendStart_ = 0.0;
    int64_t loopIndex_ = 0;
    double position_ = 0.0;
    // A fresh pass from the start also runs the callbacks placed exactly at time 0.
    bool includeStart_ = true;
};

}  // namespace engine
