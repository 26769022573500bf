#pragma once

#include "engine/core/Event.h"

namespace crownfield {

// "The building is finished": raised by a construction zone when its last piece is done (also on the
// first frame after loading a finished zone) and by an instant completion.
using BuildCompleteEvent = engine::Event<>;

}  // namespace crownfield
