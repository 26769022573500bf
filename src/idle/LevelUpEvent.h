#pragma once

#include "engine/core/Event.h"

namespace IdleFramework {

// Raised by the idle manager when a level is reached and waits for the player's confirmation.
using LevelUpEvent = engine::Event<>;

}  // namespace IdleFramework
