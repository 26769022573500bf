#pragma once

#include "interaction/InteractionController.h"

namespace crownfield {

// An interaction that repeats a step while the hero stays, faster and faster: the interval between steps
// is maxTimeout − timeout, and timeout glides from where it starts towards maxTimeout. Every stay after
// the first starts from minTimeout (the very first from 0) with the glide at rest, so each new stay
// starts slow again.
class TimerInteractionController : public InteractionController {
public:
    // How far timeout has come from minTimeout to maxTimeout: 0 at the start of a stay, 1 once a step
    // runs every frame, below 0 during a controller's first stay. An empty range counts as arrived (1).
    float CurrentTimeoutPercent() const;

    float Timeout() const { return timeout_; }
    float Timer() const { return timer_; }

    // Per-instance settings, seconds.
    float maxTimeout = 1.0f;
    float minTimeout = 0.1f;
    float timeoutSmoothing = 0.8f;

    // Closer than this to maxTimeout, timeout snaps to it.
    static constexpr float ARRIVAL_MARGIN = 0.01f;

protected:
    // False ends the interaction (nothing left to pay, not enough currency).
    virtual bool CanStepInteraction() { return true; }
    virtual void OnStepInteraction() {}

    void OnInteractionBegin() override;
    void OnInteraction() override;
    void OnInteractionEnd() override;

private:
    void AdvanceTimeout(float deltaTime);

    float timeout_ = 0.0f;
    float timer_ = 0.0f;
    float timeoutVelocity_ = 0.0f;
};

}  // namespace crownfield
