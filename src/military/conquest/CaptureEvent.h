#pragma once

#include "engine/core/Event.h"

namespace crownfield {

// "The kingdom is the player's now": raised by a kingdom when it is captured in play, never by a load.
using CaptureEvent = engine::Event<>;

}  // namespace crownfield
