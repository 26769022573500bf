/*
 * Turns the chained calls on a sequence handle into edits of the SequenceTween behind it. Create
 * launches the tween while it is still empty, and the chain then fills it. Placing calls go
 * through Edit, which locks the weak reference and works on the tween directly. Setting calls are
 * forwarded to TweenHandle and return this object, so the chain keeps its Sequence type.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceTween.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenLauncher.h"

namespace engine {

Sequence Sequence::Create() {
    auto tween = std::make_shared<SequenceTween>();
    // A refused launch gives an empty handle, on which the placing calls do nothing.
    if (!TweenLauncher::Launch(tween))
        return Sequence{};
    return Sequence(tween);
}

Sequence::Sequence(const std::shared_ptr<SequenceTween>& tween)
    : TweenHandle(std::weak_ptr<TweenBase>(tween)) {}

std::shared_ptr<SequenceTween> Sequence::LockSequence() const {
    // Only Create() makes a non-empty Sequence, always around a SequenceTween.
    return std::static_pointer_cast<SequenceTween>(Lock());
}

template <class Build>
Sequence& Sequence::Edit(Build build) {
    // The locked pointer keeps the tween alive while build runs. If the tween is gone, nothing is
    // placed and the chain simply goes on. The bool that the placing methods return is not passed
    // on to the caller.
    if (auto sequence = LockSequence())
        build(*sequence);
    return *this;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    return Edit([&tween](SequenceTween& sequence) { sequence.Append(TweenLauncher::Unwrap(tween)); });
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    return Edit([&tween](SequenceTween& sequence) { sequence.Join(TweenLauncher::Unwrap(tween)); });
}

Sequence& Sequence::Insert(float atTime, const TweenHandle& tween) {
    return Edit(
        [atTime, &tween](SequenceTween& sequence) { sequence.Insert(atTime, TweenLauncher::Unwrap(tween)); });
}

Sequence& Sequence::AppendInterval(float seconds) {
    return Edit([seconds](SequenceTween& sequence) { sequence.AppendInterval(seconds); });
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // Capturing by reference is enough because Edit runs the lambda before it returns; the
    // callback is moved out only if the tween still exists.
    return Edit([&callback](SequenceTween& sequence) { sequence.AppendCallback(std::move(callback)); });
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    return Edit([atTime, &callback](SequenceTween& sequence) {
        sequence.InsertCallback(atTime, std::move(callback));
    });
}

Sequence& Sequence::SetDelay(float seconds) {
    TweenHandle::SetDelay(seconds);
    return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type) {
    TweenHandle::SetLoops(loops, type);
    return *this;
}

Sequence& Sequence::SetIgnoreTimeScale(bool ignore) {
    TweenHandle::SetIgnoreTimeScale(ignore);
    return *this;
}

Sequence& Sequence::SetTimeScale(float rate) {
    TweenHandle::SetTimeScale(rate);
    return *this;
}

Sequence& Sequence::SetLink(Lifetime owner) {
    TweenHandle::SetLink(std::move(owner));
    return *this;
}

Sequence& Sequence::SetTarget(const void* target) {
    TweenHandle::SetTarget(target);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    TweenHandle::OnComplete(std::move(callback));
    return *this;
}

Sequence& Sequence::OnUpdate(std::function<void()> callback) {
    TweenHandle::OnUpdate(std::move(callback));
    return *this;
}

Sequence& Sequence::OnKill(std::function<void()> callback) {
    TweenHandle::OnKill(std::move(callback));
    return *this;
}

}  // namespace engine
