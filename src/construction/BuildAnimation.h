#pragma once

#include <functional>

namespace crownfield {

class BuildAnimator;

// How one piece of a building appears when the payment reaches it. An animation is shared by many
// pieces and keeps nothing of its own about any of them: what it must remember about a piece goes into
// that piece's animator (BuildAnimator::SetAnimationData).
//
// The animator calls Init once, Reset before the first frame (the piece's unbuilt look), then either
// Animate or Complete. The base does nothing and cannot play.
class BuildAnimation {
public:
    using DoneCallback = std::function<void()>;

    virtual ~BuildAnimation() = default;

    // Remembers what the piece needs in the animator's data.
    virtual void Init(BuildAnimator& /*build*/) {}
    // Gives the piece its unbuilt look.
    virtual void Reset(BuildAnimator& /*build*/) {}
    // Plays the piece and calls `done` once the step may count as done (the next piece may start then,
    // while this one still settles). Returns false when the piece cannot play (something it needs is
    // missing): `done` is never called then, and the animator finishes the step itself.
    virtual bool Animate(BuildAnimator& /*build*/, DoneCallback /*done*/) { return false; }
    // Jumps to the built look at once.
    virtual void Complete(BuildAnimator& /*build*/) {}
    // Stops whatever plays.
    virtual void Kill(BuildAnimator& /*build*/) {}
};

}  // namespace crownfield
