/*
 * Keeps entries sorted by start time and plays them by moving one position along the timeline.
 * Evaluate first finishes the loops the playhead has passed, then moves to the time inside the
 * current loop. Each move drives the tweens it touches and runs the callbacks it crosses.
 * Callbacks run in the middle of a move, so the playing phase is checked again before going on.
 */
#include "engine/tween/SequenceTween.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Negative, infinite and NaN times all become 0, so no entry starts before the timeline does.
double NonNegative(double seconds) {
    return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}
}  // namespace

bool SequenceTween::Append(const std::shared_ptr<TweenBase>& tween) {
    if (!CanPlace(tween))
        return false;
    // Read before Place, which may lengthen the timeline. After appending a 1 s and a 2 s tween
    // this is 1, so a following Join also starts at 1. Insert, intervals and callbacks leave it
    // alone.
    lastAppendStart_ = Duration();
    Place(Entry{lastAppendStart_, tween, {}});
    return true;
}

bool SequenceTween::Join(const std::shared_ptr<TweenBase>& tween) {
    if (!CanPlace(tween))
        return false;
    Place(Entry{lastAppendStart_, tween, {}});
    return true;
}

bool SequenceTween::Insert(double atTime, const std::shared_ptr<TweenBase>& tween) {
    if (!CanPlace(tween))
        return false;
    Place(Entry{NonNegative(atTime), tween, {}});
    return true;
}

bool SequenceTween::AppendInterval(double seconds) {
    if (IsLocked())
        return false;
    StretchTo(Duration() + NonNegative(seconds));
    return true;
}

bool SequenceTween::AppendCallback(std::function<void()> callback) {
    return InsertCallback(Duration(), std::move(callback));
}

bool SequenceTween::InsertCallback(double atTime, std::function<void()> callback) {
    // An empty function is refused because playing the entry would call it and throw.
    if (IsLocked() || !callback)
        return false;
    Place(Entry{NonNegative(atTime), nullptr, std::move(callback)});
    return true;
}

bool SequenceTween::Contains(const TweenBase* tween) const {
    if (tween == this)
        return true;
    return std::any_of(entries_.begin(), entries_.end(),
                       [tween](const Entry& entry) { return entry.tween && entry.tween->Contains(tween); });
}

void SequenceTween::Evaluate(const Playhead& playhead) {
    // Going back to an earlier loop starts over from loop 0; the while below then replays forward
    // to the wanted one.
    if (playhead.loopIndex < loopIndex_)
        RewindEntries();
    while (loopIndex_ < playhead.loopIndex) {
        FinishLoop();
        if (!IsPlayingPhase())
            return;
    }
    double duration = Duration();
    // In a backward loop time is mirrored: with a duration of 3, a loop time of 1 is position 2.
    Move(IsBackwardLoop(loopIndex_) ? duration - playhead.loopTime : playhead.loopTime);
}

void SequenceTween::OnRewind() {
    RewindEntries();
}

void SequenceTween::OnFinished(Phase phase, bool notify) {
    for (const Entry& entry : entries_) {
        if (entry.tween)
            entry.tween->EndWithParent(phase, notify);
    }
}

bool SequenceTween::CanPlace(const std::shared_ptr<TweenBase>& tween) const {
    // Contains also returns true for the sequence itself, so this refuses both placing it in
    // itself and closing a longer ring.
    return tween && !IsLocked() && !tween->IsNested() && !tween->HasStepped() && !tween->IsFinished() &&
           !tween->Contains(this);
}

void SequenceTween::Place(Entry entry) {
    if (entry.tween)
        entry.tween->MarkNested();
    // Must come before the move below, which empties the entry. A callback counts as zero length,
    // so one at 5 s stretches a 2 s timeline to 5 s.
    StretchTo(entry.End());
    // The first entry that starts later: adding a start of 1 to 0, 1, 2 lands just before the 2,
    // which keeps ties in placing order.
    auto after = std::upper_bound(entries_.begin(), entries_.end(), entry.start,
                                  [](double start, const Entry& existing) { return start < existing.start; });
    entries_.insert(after, std::move(entry));
}

bool SequenceTween::IsLocked() const {
    return HasStepped() || IsNested() || IsStarted() || IsFinished();
}

void SequenceTween::StretchTo(double time) {
    if (time > Duration())
        TweenBase::SetDuration(static_cast<float>(time));
}

// Plays to the end of the current loop and turns into the next one.
void SequenceTween::FinishLoop() {
    Move(IsBackwardLoop(loopIndex_) ? 0.0 : Duration());
    if (!IsPlayingPhase())
        return;
    ++loopIndex_;
    // A restarting loop begins again at 0. Otherwise the position stays at the end just reached,
    // and a backward loop plays from there.
    if (GetLoopType() == LoopType::Restart) {
        RewindChildren();
        position_ = 0.0;
        includeStart_ = true;
    }
}

void SequenceTween::Move(double to) {
    double from = position_;
    position_ = to;
    // Equal positions count as forward, so a first move from 0 to 0 still runs the callbacks at
    // time 0.
    if (to >= from) {
        MoveForward(from, to);
    } else {
        MoveBackward(from, to);
    }
    includeStart_ = false;
}

void SequenceTween::MoveForward(double from, double to) {
    bool includeFrom = includeStart_;
    for (size_t i = 0; i < entries_.size() && IsPlayingPhase(); ++i) {
        const Entry& entry = entries_[i];
        if (entry.start > to)
            break;
        if (entry.tween) {
            // Tweens that ended before this move already hold their end value. One that ends
            // inside it is still driven: moving from 0.9 to 1.2 takes a tween ending at 1 exactly
            // to its end.
            if (entry.End() >= from)
                Drive(entry, to);
            continue;
        }
        // Forward moves cover times after from up to and including to, and backward moves the
        // reverse. A callback at the turning point of a yoyo thus runs once, not again as the way
        // back begins.
        bool crossed = entry.start > from || (includeFrom && entry.start == from);
        if (crossed)
            entry.callback();
    }
}

void SequenceTween::MoveBackward(double from, double to) {
    for (size_t i = entries_.size(); i-- > 0 && IsPlayingPhase();) {
        const Entry& entry = entries_[i];
        if (entry.start > from)
            continue;
        if (entry.tween) {
            if (entry.End() >= to)
                Drive(entry, to);
            continue;
        }
        if (entry.start >= to && entry.start < from)
            entry.callback();
    }
}

void SequenceTween::Drive(const Entry& entry, double timelineTime) {
    TweenBase& tween = *entry.tween;
    if (tween.IsFinished())
        return;
    // Checked before GoTo, so a tween whose linked owner is gone is ended without being moved
    // again.
    if (!tween.IsLinkAlive()) {
        tween.DieSilently();
        return;
    }
    tween.GoTo(std::clamp(timelineTime - entry.start, 0.0, tween.FullDuration()));
}

// Latest first, so a value several tweens touch ends up where the earliest one found it.
void SequenceTween::RewindChildren() {
    // If one tween took a value from 0 to 5 and a later one from 5 to 10, this order restores 5
    // and then 0.
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        if (entry->tween && !entry->tween->IsFinished())
            entry->tween->Rewind();
    }
}

void SequenceTween::RewindEntries() {
    RewindChildren();
    loopIndex_ = 0;
    position_ = 0.0;
    includeStart_ = true;
}

}  // namespace engine
