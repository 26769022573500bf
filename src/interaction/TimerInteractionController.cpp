#include "interaction/TimerInteractionController.h"

#include "engine/math/SmoothDamp.h"
#include "engine/time/Time.h"

namespace crownfield {

float TimerInteractionController::CurrentTimeoutPercent() const {
    const float range = maxTimeout - minTimeout;
    if (range == 0.0f)
        return 1.0f;
    return (timeout_ - minTimeout) / range;
}

void TimerInteractionController::OnInteractionBegin() {
    InteractionController::OnInteractionBegin();
    timer_ = 0.0f;
}

void TimerInteractionController::OnInteraction() {
    InteractionController::OnInteraction();
    if (!CanStepInteraction()) {
        EndInteraction();
        return;
    }
    const float deltaTime = engine::Time::DeltaTime();
    AdvanceTimeout(deltaTime);
    if (timer_ >= maxTimeout - timeout_) {
        timer_ = 0.0f;
        OnStepInteraction();
    } else {
        timer_ += deltaTime;
    }
}

// The glide of the timeout restarts from rest too: a stay that ended while the steps were still
// speeding up leaves no speed behind for the next one.
void TimerInteractionController::OnInteractionEnd() {
    InteractionController::OnInteractionEnd();
    timeout_ = minTimeout;
    timeoutVelocity_ = 0.0f;
}

void TimerInteractionController::AdvanceTimeout(float deltaTime) {
    if (maxTimeout - timeout_ > ARRIVAL_MARGIN) {
        timeout_ = engine::SmoothDamp(timeout_, maxTimeout, timeoutVelocity_, timeoutSmoothing, deltaTime);
    } else {
        timeout_ = maxTimeout;
    }
}

}  // namespace crownfield
