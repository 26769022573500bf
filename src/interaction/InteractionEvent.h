#pragma once

#include "engine/core/Event.h"
#include "interaction/InteractionState.h"

namespace crownfield {

class InteractionController;

// Announces a controller's state change to whoever listens.
using InteractionEvent = engine::Event<InteractionController&, InteractionState>;

}  // namespace crownfield
