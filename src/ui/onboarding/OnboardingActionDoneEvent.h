#pragma once

#include "engine/core/Event.h"

namespace crownfield {

// "This task of the tutorial is done": raised once by the task when its condition is met.
using OnboardingActionDoneEvent = engine::Event<>;

}  // namespace crownfield
