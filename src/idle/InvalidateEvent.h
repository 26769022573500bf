#pragma once

#include "engine/core/Event.h"

namespace IdleFramework {

// "Something of mine changed": raised by every economy entity, data asset and the idle manager after it
// recomputed. Listeners are bound by the level or added at run time, and are called in order.
using InvalidateEvent = engine::Event<>;

}  // namespace IdleFramework
