#pragma once

#include "ui/onboarding/BaseCanvasStateTransition.h"

namespace crownfield {

// Shows a screen by fading its opacity group in over `duration` seconds of game time (drawn on top of
// its siblings) and hides it by fading it out, switching the screen off once the fade-out ends. A fade
// started while another runs on the group takes over from the opacity reached. At creation the screen
// is hidden at once (opacity 0, switched off). A screen without an opacity group is shown and hidden at
// once.
class FadeCanvasStateTransition : public BaseCanvasStateTransition {
public:
    static constexpr float DEFAULT_DURATION = 0.2f;

    float duration = DEFAULT_DURATION;

    void Init(BaseCanvasState& state) override { DoTransition(state, false, true); }
    void Enter(BaseCanvasState& state) override { DoTransition(state, true, false); }
    void Exit(BaseCanvasState& state) override { DoTransition(state, false, false); }

    void DoTransition(BaseCanvasState& state, bool active, bool instant) const;
};

}  // namespace crownfield
