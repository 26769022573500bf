#pragma once

#include "engine/core/Event.h"

namespace crownfield {

// Raised once for every soldier a barrack recruits.
using SpawnSoldierEvent = engine::Event<>;

}  // namespace crownfield
