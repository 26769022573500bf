#pragma once

#include "content/KindRegistry.h"

namespace crownfield {

// Every kind the game's levels may use and every line of the headless summary, as the subsystems
// register them: a new subsystem is one more RegisterKinds call in DefaultKinds.cpp.
KindRegistry DefaultKinds();

}  // namespace crownfield
