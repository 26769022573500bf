#pragma once

#include "engine/core/Component.h"

namespace crownfield {

// Marks a kingdom's flag. The kingdom refers to its flag through it; the same object carries the flag's
// UnlockableController, which its capture zone unlocks when a capture completes and whose unlock the
// kingdom takes as its capture.
class FlagController : public engine::Component {};

}  // namespace crownfield
