#pragma once

#include "construction/BuildAnimation.h"
#include "engine/core/Component.h"

namespace crownfield {

// A piece's animation that lives on the piece's own object, so it can carry settings of that object
// (the dirt to clear, the site to flatten). A ControllerProxyAnimation on the piece's animator forwards
// to it. The operations mean what they mean for a BuildAnimation; the base does nothing and cannot play.
class ControllerAnimation : public engine::Component {
public:
    virtual void Init(BuildAnimator& /*build*/) {}
    virtual void Reset(BuildAnimator& /*build*/) {}
    virtual bool Animate(BuildAnimator& /*build*/, BuildAnimation::DoneCallback /*done*/) { return false; }
    virtual void Complete(BuildAnimator& /*build*/) {}
    virtual void Kill(BuildAnimator& /*build*/) {}
};

}  // namespace crownfield
