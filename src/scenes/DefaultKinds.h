#pragma once

#include "content/KindRegistry.h"

namespace crownfield {

// Every kind of entry the game's levels may use, each with its prefab builder. A new kind is one more
// line in DefaultKinds.cpp.
KindRegistry DefaultKinds();

}  // namespace crownfield
