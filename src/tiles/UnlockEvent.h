#pragma once

#include "engine/core/Event.h"

namespace crownfield {

// "It is unlocked now": raised by an unlockable, a tile unlock zone or a flag-capture zone when the
// unlock happens in play; never by a load.
using UnlockEvent = engine::Event<>;

}  // namespace crownfield
