#pragma once

#include "construction/BuildAnimation.h"

namespace crownfield {

// Plays and completes a piece through the ControllerAnimation on the piece's own object. A piece without
// one cannot play: the animator finishes it at once (and says so in the log).
class ControllerProxyAnimation : public BuildAnimation {
public:
    bool Animate(BuildAnimator& build, DoneCallback done) override;
    void Complete(BuildAnimator& build) override;
};

}  // namespace crownfield
