/*
 * Forwards calls on a handle to the tween behind it, if that still exists. Each call locks the
 * weak reference for its own length: queries fall back to false or 0 when the lock fails, and
 * commands do nothing. The chainable settings go through Modify, which returns the handle either
 * way, so a chain on an empty handle runs through harmlessly.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenBase.h"

namespace engine {

bool TweenHandle::IsActive() const {
    auto tween = Lock();
    return tween && tween->IsActive();
}

bool TweenHandle::IsPlaying() const {
    auto tween = Lock();
    return tween && tween->IsActive() && !tween->IsPaused();
}

float TweenHandle::Elapsed() const {
    auto tween = Lock();
    return tween ? tween->Elapsed() : 0.0f;
}

float TweenHandle::Duration() const {
    auto tween = Lock();
    return tween ? tween->Duration() : 0.0f;
}

void TweenHandle::Kill(bool complete) {
    // The locked pointer keeps the tween alive while its callbacks run, even if they drop other
    // references to it.
    if (auto tween = Lock())
        tween->Kill(complete);
}

// Step returns before adding time while paused, so Play resumes from the same position. Kill still
// works on a paused tween.
void TweenHandle::Pause() {
    if (auto tween = Lock())
        tween->SetPaused(true);
}

void TweenHandle::Play() {
    if (auto tween = Lock())
        tween->SetPaused(false);
}

template <class Edit>
TweenHandle& TweenHandle::Modify(Edit edit) {
    if (auto tween = Lock())
        edit(*tween);
    return *this;
}

// The zero deltas lose nothing, as a first step goes to time 0 whatever it is given. A paused
// tween isn't started by this, and one that has already stepped is left alone, so its setter and
// OnUpdate don't run an extra time.
TweenHandle& TweenHandle::StartNow() {
    return Modify([](TweenBase& tween) {
        if (!tween.IsNested() && !tween.HasStepped())
            tween.Step(0.0f, 0.0f);
    });
}

TweenHandle& TweenHandle::SetDuration(float seconds) {
    return Modify([seconds](TweenBase& tween) { tween.SetDuration(seconds); });
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    return Modify([seconds](TweenBase& tween) { tween.SetDelay(seconds); });
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    return Modify([ease](TweenBase& tween) { tween.SetEase(ease); });
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    return Modify([loops, type](TweenBase& tween) { tween.SetLoops(loops, type); });
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    return Modify([ignore](TweenBase& tween) { tween.SetIgnoreTimeScale(ignore); });
}

TweenHandle& TweenHandle::SetTimeScale(float rate) {
    return Modify([rate](TweenBase& tween) { tween.SetTimeScale(rate); });
}

TweenHandle& TweenHandle::SetLink(Lifetime owner) {
    // Capturing by reference is sound because Modify runs the edit before it returns; the owner is
    // moved on only if the tween exists.
    return Modify([&owner](TweenBase& tween) { tween.SetLink(std::move(owner)); });
}

TweenHandle& TweenHandle::SetTarget(const void* target) {
    return Modify([target](TweenBase& tween) { tween.SetTarget(target); });
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    return Modify([relative](TweenBase& tween) { tween.SetRelative(relative); });
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    return Modify([&callback](TweenBase& tween) { tween.SetOnComplete(std::move(callback)); });
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    return Modify([&callback](TweenBase& tween) { tween.SetOnUpdate(std::move(callback)); });
}

TweenHandle& TweenHandle::OnKill(std::function<void()> callback) {
    return Modify([&callback](TweenBase& tween) { tween.SetOnKill(std::move(callback)); });
}

}  // namespace engine
